import struct, subprocess, os, math
def wav(ch=1, rate=44100, bits=16, fmt=1, data=b'', declared=None):
    fmtchunk = struct.pack('<HHIIHH', fmt, ch, rate, (rate*max(ch,1)*bits//8) & 0xffffffff, (max(ch,1)*bits//8) & 0xffff, bits)
    d = declared if declared is not None else len(data)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmtchunk)) + fmtchunk + b'data' + struct.pack('<I', d) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body
good = b''.join(struct.pack('<h', int(8000*math.sin(i/10))) for i in range(4410))
files = {
 'empty.wav': b'',
 'header-only.wav': wav(data=b'', declared=88200),
 'truncated.wav': wav(data=good, declared=88200),
 'zero-channels.wav': wav(ch=0, data=good),
 'huge-channels.wav': wav(ch=65535, data=good),
 'zero-rate.wav': wav(rate=0, data=good),
 'text.wav': b'Hello, this is not a sound.\n',
 'riff-not-wave.wav': b'RIFF' + struct.pack('<I', 12) + b'AVI LIST\x00\x00\x00\x00',
 'midi-named-wav.wav': b'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00\x04\x00\xff\x2f\x00',
 'unknown-codec.wav': wav(fmt=0x1234, data=good),
 'odd-bits.wav': wav(bits=13, data=good),
 'nan-samples.wav': wav(fmt=3, bits=32, data=struct.pack('<4f', float('nan'), float('inf'), -float('inf'), 0.5)),
}
for n, b in files.items():
    open(n, 'wb').write(b)
open('/tmp/good.wav','wb').write(wav(data=good))
for ext in ('flac', 'ogg', 'aiff'):
    subprocess.run(['sox', '/tmp/good.wav', '/tmp/good.' + ext], check=True)
    b = open('/tmp/good.' + ext, 'rb').read()
    open('truncated.' + ext, 'wb').write(b[:len(b)//3])
    open('header-only.' + ext, 'wb').write(b[:60])
sidecars = {
 'huge-length.xaa': '<?xml version="1.0"?>\n<audio filename="Take.wav" fsamplerate="44100" nchannels="2" fduration_secs="1e12"/>\n',
 'negative.xaa': '<?xml version="1.0"?>\n<audio filename="Take.wav" fsamplerate="-44100" nchannels="-2" fduration_secs="10"/>\n',
 'not-a-number.xaa': '<?xml version="1.0"?>\n<audio filename="Take.wav" fsamplerate="nan" nchannels="two" fduration_secs="inf"/>\n',
 'not-xml.xaa': 'RIFF\x00\x00\x00\x00WAVE',
 'truncated.xaa': '<?xml version="1.0"?>\n<audio filename="Take.wav" fsampler',
 'wrong-root.xaa': '<?xml version="1.0"?>\n<slide name="Take"/>\n',
}
for n, t in sidecars.items():
    open(n, 'w').write(t)
# A short take with side-cars that describe it, ask for more than it holds, or describe a silence
# with no sound file beside them (the 73 bytes asking for 1398 s of 48 kHz stereo).
open('short-take.wav', 'wb').write(wav(rate=8000, data=good[:200]))
sidecars_bounded = {
 'describes-its-sound.xaa': '<audio filename="short-take.wav" fsamplerate="8000" nchannels="1" fduration_secs="0.012500"/>\n',
 'claims-more-than-its-sound.xaa': '<audio filename="short-take.wav" fsamplerate="8000" nchannels="1" fduration_secs="1"/>\n',
 'claims-more-channels.xaa': '<audio filename="short-take.wav" fsamplerate="8000" nchannels="64" fduration_secs="0.0125"/>\n',
 'silence-too-long.xaa': '<audio filename="Take.wav" fsamplerate="48000" nchannels="2" fduration_secs="1398"/>\n',
 'silence-a-minute.xaa': '<audio filename="Take.wav" fsamplerate="48000" nchannels="2" fduration_secs="60"/>\n',
}
for n, t in sidecars_bounded.items():
    open(n, 'w').write(t)
