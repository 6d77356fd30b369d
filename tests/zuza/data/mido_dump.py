# Prints what mido reads in a Standard MIDI File, one fact a line, for the sequencer's tests:
#   file <type> <ticks_per_beat> <tracks>
#   note <track> <channel> <key> <velocity> <start> <end>     (ticks; note-ons paired per channel)
#   tempo <track> <tick> <microseconds>
#   meter <track> <tick> <numerator> <denominator> <clocks> <32nds>
#   key <track> <tick> <key>
#   name|copyright|text <track> <tick> <repr of the text>
#   other <track> <tick> <type>
# mido reads strictly (clip off): a malformed file raises, and the script exits non-zero.
import sys
import mido

f = mido.MidiFile(sys.argv[1])
print("file", f.type, f.ticks_per_beat, len(f.tracks))
for i, track in enumerate(f.tracks):
    now = 0
    open_notes = {}
    for m in track:
        now += m.time
        if m.type == "note_on" and m.velocity > 0:
            open_notes.setdefault((m.channel, m.note), []).append((now, m.velocity))
        elif m.type in ("note_off", "note_on"):
            start, vel = open_notes[(m.channel, m.note)].pop(0)
            print("note", i, m.channel, m.note, vel, start, now)
        elif m.type == "set_tempo":
            print("tempo", i, now, m.tempo)
        elif m.type == "time_signature":
            print("meter", i, now, m.numerator, m.denominator, m.clocks_per_click, m.notated_32nd_notes_per_beat)
        elif m.type == "key_signature":
            print("key", i, now, m.key)
        elif m.type == "track_name":
            print("name", i, now, repr(m.name))
        elif m.type == "copyright":
            print("copyright", i, now, repr(m.text))
        elif m.type == "text":
            print("text", i, now, repr(m.text))
        elif m.type == "end_of_track":
            pass
        else:
            print("other", i, now, m.type)
    for (channel, key), left in open_notes.items():
        if left:
            print("hung", i, channel, key, len(left))
