#!/usr/bin/python3
"""Cuts the page's UI font down to the characters the game can show.

Usage: subset_font.py FONT OUT SOURCE_DIR

Every character outside ASCII that appears in the game's sources (its texts
are literals in the code) and all printable ASCII are kept, so a text added
anywhere in the game is in the next build's font. Noto Sans CJK comes as a
collection; the Simplified Chinese face is picked by name.
"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTCollection, TTFont


def characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root, _, files in os.walk(source_dir):
        for name in files:
            if not name.endswith(('.cpp', '.h')):
                continue
            with open(os.path.join(root, name), encoding='utf-8', errors='ignore') as f:
                chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
    return chars


def simplified_chinese_index(font):
    if not font.endswith('.ttc'):
        return 0
    for i, face in enumerate(TTCollection(font).fonts):
        family = face['name'].getDebugName(1) or ''
        if family.endswith(' SC'):
            return i
    return 0


def main():
    font, out, source_dir = sys.argv[1:4]
    chars = characters(source_dir)
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as f:
        f.write(''.join(sorted(chars)))
        text_file = f.name
    try:
        subprocess.run(['pyftsubset', font, f'--font-number={simplified_chinese_index(font)}',
                        f'--text-file={text_file}', f'--output-file={out}', '--layout-features=',
                        '--no-hinting', '--desubroutinize', '--drop-tables+=GSUB,GPOS,GDEF,VORG,vhea,vmtx'],
                       check=True)
    finally:
        os.unlink(text_file)
    TTFont(out)  # fails the build when the cut font does not open
    print(f'{out}: {len(chars)} characters, {os.path.getsize(out)} bytes')


if __name__ == '__main__':
    main()
