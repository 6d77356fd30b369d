# Writes the damaged native files of this folder (run it here with python3).
decl = '<?xml version="1.0" ?>\n'
files = {
    'empty.xli': '',
    'declaration-only.xli': decl,
    'truncated.xli': decl + '<slide bpm="96">\n    <program />\n    <verse>\n        <roman',
    'unclosed-section.xli': decl + '<slide bpm="96">\n    <verse>\n        <roman />\n</slide>\n',
    'wrong-root.xli': decl + '<geometry>\n    <camera />\n</geometry>\n',
    'deep-nesting.xli': decl + '<slide>' + '<verse>' * 300 + '</verse>' * 300 + '</slide>\n',
    'wrong-kind-attributes.xli': decl + '<slide bpm="fast" countoff="maybe" metronome="loud" key="H" mode="sideways">\n'
                                 '    <verse nrepeats="often">\n        <roman chord="X" octave="high" />\n    </verse>\n</slide>\n',
    'out-of-range.xli': decl + '<slide bpm="100000" countoffbars="-7" key="999" mode="-3" nchangesperbar="1e308">\n'
                        '    <program program="400" bank="-1" gain="1e40" pan="-1e40" />\n'
                        '    <verse nrepeats="-2147483648">\n        <roman note="300" octave="99" />\n    </verse>\n</slide>\n',
    'huge-counts.xli': decl + '<slide bpm="96">\n' + '    <verse>\n' + '        <roman />\n' * 2000 + '    </verse>\n'
                       + '    <track />\n' * 500 + '</slide>\n',
    # An audio element where no sound file stands behind it, asking for 23 minutes of stereo.
    'audio-claims-long-silence.xli': decl + '<slide bpm="96">\n    <audio filename="Take.wav" fsamplerate="48000" '
                                     'nchannels="2" fduration_secs="1398" />\n</slide>\n',
    'unknown-elements.xli': decl + '<slide bpm="96">\n    <hologram strength="9" />\n    <verse>\n'
                            '        <script>rm -rf /</script>\n    </verse>\n</slide>\n',
    'truncated.xno': decl + '<notation>\n    <staff>\n        <notegroup',
    'wrong-root.xno': decl + '<slide bpm="96" />\n',
    'unknown-elements.xno': decl + '<notation>\n    <orchestra />\n    <staff>\n        <dragon />\n    </staff>\n</notation>\n',
    'truncated.xob': decl + '<geometry>\n    <camera>\n        <channel',
    'wrong-root.xob': decl + '<notation>\n    <staff />\n</notation>\n',
    'unknown-elements.xob': decl + '<geometry>\n    <spaceship />\n    <camera>\n        <wormhole />\n    </camera>\n</geometry>\n',
}
for name, text in files.items():
    open(name, 'w').write(text)
open('binary.xli', 'wb').write(bytes(range(256)) * 4)
# Latin-1 bytes that are no UTF-8, none of them a lead byte just before a quote.
open('non-utf8-names.xli', 'wb').write((decl + '<slide bpm="96" name="Caf\xe9 \xff\xfe!">\n    <verse name="\xc3x">\n'
                                        '        <roman />\n    </verse>\n</slide>\n').encode('latin-1'))
open('utf16.xli', 'wb').write('<?xml version="1.0" encoding="UTF-16"?>\n<slide bpm="96" />\n'.encode('utf-16'))
