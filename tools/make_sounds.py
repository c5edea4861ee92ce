#!/usr/bin/env python3
"""Generates the game's sound effects and music as small 16-bit mono WAV files in assets/audio/.

    python3 tools/make_sounds.py [--check | --list]

The output is committed; rerun after changes. Noise comes from fixed seeds, so every run writes
the same bytes (WAVs are encoded by genlib.wav_bytes).
"""
import math
import random
import sys

import genlib

RATE = 22050


def env(i, n, attack=0.01, release=0.2):
    t = i / RATE
    d = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (d - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, shape="sine", vol=0.5, attack=0.01, release=0.1):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        ph = (freq * i / RATE) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * ph - 1
        else:
            v = 4 * abs(ph - 0.5) - 1
        out.append(v * vol * env(i, n, attack, release))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def noise(seconds, vol=0.5, decay=6.0):
    rnd = random.Random(7)
    n = int(seconds * RATE)
    return [rnd.uniform(-1, 1) * vol * math.exp(-decay * i / RATE) for i in range(n)]


def main(argv):
    out = genlib.Output("assets/audio")

    def write(name, samples):
        out.wav(name + ".wav", samples, RATE)

    # Interface click and level-complete jingle.
    write("click", tone(1200, 0.06, "square", 0.25, 0.002, 0.04))
    write("jingle_complete", concat(*[tone(f, 0.14, "triangle", 0.45) for f in (523, 659, 784, 1047)],
                                    tone(1047, 0.4, "triangle", 0.45, 0.01, 0.35)))
    write("jingle_fail", concat(*[tone(f, 0.2, "triangle", 0.45) for f in (392, 330, 262)],
                                tone(196, 0.5, "triangle", 0.45, 0.01, 0.45)))
    write("showroom_swap", tone(660, 0.08, "sine", 0.4, 0.005, 0.06))
    # Crash: a thud of low noise and a falling tone.
    crash = mix(noise(0.8, 0.8, 5.0),
                [math.sin(2 * math.pi * (90 - 60 * i / RATE) * i / RATE) * 0.6 * math.exp(-4 * i / RATE)
                 for i in range(int(0.8 * RATE))])
    write("crash", crash)
    write("coin", concat(tone(988, 0.07, "square", 0.3, 0.002, 0.02), tone(1319, 0.25, "square", 0.3, 0.002, 0.22)))
    # Booster and camera triggers: a rising whoosh.
    hiss = noise(0.6, 0.15, 2.0)
    whoosh = [math.sin(2 * math.pi * (200 + 900 * i / (0.6 * RATE)) * i / RATE) * 0.25 * env(i, int(0.6 * RATE), 0.05, 0.3)
              + hiss[i] for i in range(int(0.6 * RATE))]
    write("booster", whoosh)
    write("level_voice", concat(tone(440, 0.12, "sine", 0.4), tone(554, 0.12, "sine", 0.4), tone(659, 0.3, "sine", 0.4)))
    # Engine loop: one second of a rough sawtooth hum that loops without a click.
    n = RATE
    engine = []
    for i in range(n):
        t = i / RATE
        f = 55.0
        v = 0.35 * (2 * ((f * t) % 1.0) - 1) + 0.2 * math.sin(2 * math.pi * 2 * f * t) + 0.1 * math.sin(2 * math.pi * 3 * f * t)
        engine.append(v)
    write("engine_idle", engine)
    write("engine_start", concat(tone(80, 0.3, "saw", 0.4, 0.02, 0.1)))
    # Music: an eight-bar loop of bass and arpeggio at 120 beats per minute.
    beat = 0.5
    chords = [(220, 277, 330), (196, 247, 294), (175, 220, 262), (196, 247, 294)] * 2
    bass, arp = [], []
    for root, third, fifth in chords:
        bass.extend(tone(root / 2, beat * 4, "triangle", 0.3, 0.01, 0.05))
        for k in range(8):
            f = (root, third, fifth, third * 2)[k % 4] * 2
            arp.extend(tone(f, beat / 2, "sine", 0.18, 0.005, 0.15))
    write("music_level", mix(bass, arp))
    menu_bass = []
    for root, _, _ in chords[:4]:
        menu_bass.extend(tone(root / 2, beat * 4, "sine", 0.3, 0.05, 0.3))
    write("music_menu", menu_bass)
    # The classic wheel-collider bike's engine: start, gear change, idle and high-speed loops (whole
    # periods, so they loop without a click) and the tyre skid.
    write("classic/engine_start", concat(noise(0.15, 0.5, 12.0),
                                          [math.sin(2 * math.pi * (40 + 60 * i / RATE) * i / RATE) * 0.5 *
                                           env(i, int(0.9 * RATE), 0.02, 0.3) for i in range(int(0.9 * RATE))]))
    write("classic/engine_gear", mix(tone(180, 0.12, "square", 0.25, 0.002, 0.08), noise(0.12, 0.3, 20.0)))
    write("classic/engine_idle", mix(tone(45, 1.0, "saw", 0.35, 0.0, 0.0), tone(90, 1.0, "square", 0.12, 0.0, 0.0)))
    write("classic/engine_high", mix(tone(150, 1.0, "saw", 0.3, 0.0, 0.0), tone(300, 1.0, "triangle", 0.15, 0.0, 0.0)))
    write("classic/skid", noise(1.2, 0.45, 1.5))
    # The classic splash's rising chime and the classic menu's music (a slow four-bar loop).
    write("classic/splash", concat(*[tone(f, 0.18, "triangle", 0.4, 0.005, 0.12) for f in (392, 523, 659)],
                                   tone(784, 0.6, "sine", 0.4, 0.01, 0.5)))
    classic_menu = []
    for root, third, fifth in chords[:4]:
        classic_menu.extend(mix(tone(root / 2, beat * 4, "triangle", 0.25, 0.05, 0.3),
                                concat(*[tone(f * 2, beat, "sine", 0.12, 0.01, 0.3) for f in (root, third, fifth, third)])))
    write("classic/music_menu", classic_menu)
    # The level editor: piece and help button clicks, the theme button's loop (whole periods), the
    # editor's music and the finish music.
    write("editor/piece_click", concat(tone(880, 0.05, "square", 0.25, 0.002, 0.03),
                                       tone(1320, 0.08, "square", 0.2, 0.002, 0.06)))
    write("editor/help_click", tone(660, 0.12, "triangle", 0.35, 0.005, 0.08))
    write("editor/theme_loop", mix(tone(330, 1.0, "triangle", 0.2, 0.0, 0.0), tone(495, 1.0, "sine", 0.12, 0.0, 0.0)))
    editor_music = []
    for root, third, fifth in chords[:4]:
        for k in range(8):
            f = (root, fifth, third * 2, fifth)[k % 4]
            editor_music.extend(tone(f, beat / 2, "triangle", 0.2, 0.01, 0.2))
    write("editor/music", editor_music)
    write("editor/finish", concat(*[tone(f, 0.12, "square", 0.3) for f in (523, 659, 784, 659, 784)],
                                  tone(1047, 0.6, "triangle", 0.4, 0.01, 0.5)))
    return out.finish(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
