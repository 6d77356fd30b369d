#!/usr/bin/env python3
"""Prints a MIDI Name Document's names as the reader's test compares them, read with Python's own
XML parser: the device name, then each patch name list and its patches in document order (lists
given inside a bank named after the bank when they have no name), one line each."""
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
master = root.find("MasterDeviceNames")
print("device|%s %s" % (master.findtext("Manufacturer").strip(), master.findtext("Model").strip()))
lists = []
for name_set in master.findall("ChannelNameSet"):
    for bank in name_set.findall("PatchBank"):
        inner = bank.find("PatchNameList")
        if inner is not None:
            lists.append((inner.get("Name") or bank.get("Name"), inner))
lists += [(l.get("Name"), l) for l in master.findall("PatchNameList")]
for name, patch_list in lists:
    print("list|%s" % name.strip())
    for patch in patch_list.findall("Patch"):
        print("patch|%s|%s" % (patch.get("Number").strip(), patch.get("Name").strip()))
