"""The test signal the Ardour gate puts on its track, and what it measures in Ardour's renders.

WAV files here are 32-bit float, one or more channels, as Ardour records and exports them."""

import array
import math
import struct

RATE = 48000
CLICK_SECONDS = [0.25 + 0.5 * k for k in range(8)]
CLICK_LEVEL = 0.5
TONE_SECONDS = (4.5, 5.5)
LENGTH_SECONDS = 6.0


def read_wav(path):
    """Channels of a float WAV file, as lists of floats."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    position, channels, samples = 12, None, None
    while position + 8 <= len(data):
        kind, size = struct.unpack_from("<4sI", data, position)
        body = data[position + 8 : position + 8 + size]
        if kind == b"fmt ":
            code, channels, _, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if code == 0xFFFE:
                code = struct.unpack_from("<H", body, 24)[0]
            if (code, bits) != (3, 32):
                raise ValueError(f"{path} is not 32-bit float")
        elif kind == b"data":
            samples = array.array("f", body[: len(body) // 4 * 4])
        position += 8 + size + (size & 1)
    if channels is None or samples is None:
        raise ValueError(f"{path} has no format or no data")
    return [samples[c::channels].tolist() for c in range(channels)]


def write_wav(path, channels):
    """A float WAV file of channels of the same length, lists of floats."""
    body = array.array("f", [s for frame in zip(*channels) for s in frame]).tobytes()
    count = len(channels)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(body), b"WAVE", b"fmt ", 16, 3, count,
                         RATE, RATE * 4 * count, 4 * count, 32, b"data", len(body))
    with open(path, "wb") as file:
        file.write(header + body)


def on_24_bit_grid(value):
    return round(value * 8388608) / 8388608


def test_signal(frames):
    """Left and right: clicks, a tone on each side and a faint noise floor under everything, every
    sample on the 24-bit grid, so that any change a render makes shows."""
    state = 12345

    def noise():
        nonlocal state
        state = (state * 1664525 + 1013904223) % 2**32
        return (state / 2**32 - 0.5) * 2**-12

    channels = []
    for frequency in (220.0, 330.0):
        samples = [noise() for _ in range(frames)]
        for n in range(int(TONE_SECONDS[0] * RATE), min(frames, int(TONE_SECONDS[1] * RATE))):
            samples[n] += 0.25 * math.sin(2 * math.pi * frequency * n / RATE)
        for seconds in CLICK_SECONDS:
            samples[int(seconds * RATE)] = CLICK_LEVEL
        channels.append([on_24_bit_grid(s) for s in samples])
    return channels


def peak_at(samples, start_seconds, end_seconds):
    """(position in seconds, absolute level) of the largest sample in the window."""
    start, end = int(start_seconds * RATE), int(end_seconds * RATE)
    n = max(range(start, end), key=lambda i: abs(samples[i]))
    return n / RATE, abs(samples[n])


def first_echo_ms(samples, click_seconds):
    """How long after the click's own output its first repeat peaks, and that repeat's level."""
    dry, _ = peak_at(samples, click_seconds, click_seconds + 0.005)
    echo, level = peak_at(samples, dry + 0.06, dry + 0.2)
    return (echo - dry) * 1000, level


def echo_levels(samples, delay_seconds):
    """The level of each click's first repeat (the wobble delays it by up to 3 ms)."""
    return [peak_at(samples, t + delay_seconds - 0.002, t + delay_seconds + 0.012)[1] for t in CLICK_SECONDS]


def rms_db(samples, start_seconds, end_seconds):
    window = samples[int(start_seconds * RATE) : int(end_seconds * RATE)]
    return 10 * math.log10(sum(s * s for s in window) / len(window))
