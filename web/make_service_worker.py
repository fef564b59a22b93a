#!/usr/bin/python3
"""Writes the page's service worker for one build.

Usage: make_service_worker.py TEMPLATE PAGE_DIR FILE...

The version is a digest of the listed files as built, so any change to the
script, the wasm, the data or the page gives a new worker, a new cache, and
an update on the player's next start.
"""
import hashlib
import json
import os
import sys


def main():
    template, page_dir, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        with open(os.path.join(page_dir, name), 'rb') as f:
            digest.update(f.read())
    version = digest.hexdigest()[:16]
    with open(template, encoding='utf-8') as f:
        text = f.read()
    # './' lists the page's own address (the folder), which the installed app opens.
    text = text.replace('@VERSION@', version).replace('@FILES@', json.dumps(['./'] + files))
    with open(os.path.join(page_dir, 'service-worker.js'), 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'service-worker.js: build {version}, {len(files) + 1} files')


if __name__ == '__main__':
    main()
