#!/usr/bin/env python3
"""Makes the page: one HTML file that opens from disk (file://) with no server
and asks for nothing from elsewhere. Its style and script are inline, named
in its content-security policy by their hashes, and the WebAssembly module
travels inside the script.

    build-page.py WEB-SOURCE-DIR ZENTAVO.WASM VERSION OUTPUT.html
"""
import base64
import hashlib
import os
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main():
    source, wasm, version, output = sys.argv[1:5]
    read = lambda name: open(os.path.join(source, name), encoding="utf-8").read()
    style = read("page.css")
    script = "const WASM_BASE64 = \"" + base64.b64encode(open(wasm, "rb").read()).decode() + "\";\n" + read("page.js")
    page = read("page.html")
    for key, value in (("{{SCRIPT_HASH}}", digest(script)), ("{{STYLE_HASH}}", digest(style)), ("{{VERSION}}", version),
                       ("{{STYLE}}", style), ("{{SCRIPT}}", script)):
        page = page.replace(key, value)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
