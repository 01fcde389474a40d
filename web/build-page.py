#!/usr/bin/env python3
"""Makes the page: one HTML file that opens from disk (file://) with no server
and asks for nothing from elsewhere. Its style and script are inline, named
in its content-security policy by their hashes, and the WebAssembly module
travels gzipped inside the script.

    build-page.py WEB-SOURCE-DIR ZENTAVO.WASM VERSION OUTPUT.html RES-DIR

The kind buttons stand in rows as the window's template (RES-DIR/Zentavo.rc)
places them, with its captions, read from there and written into the page, so
that the page keeps no copy of the layout and nothing moves as it starts.
"""
import base64
import gzip
import hashlib
import html
import os
import re
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def button_rows(res):
    """The selector buttons (identifier, caption) in the window's rows, top to bottom, each left to right."""
    numbers = dict(re.findall(r"#define (IDC_SELECT_\w+) (\d+)", open(os.path.join(res, "resource.h"), encoding="utf-8").read()))
    buttons = []
    for caption, name, x, y in re.findall(r"CONTROL \"([^\"]*)\", (IDC_SELECT_\w+), \w+, \w+, (\d+), (\d+),", open(os.path.join(res, "Zentavo.rc"), encoding="utf-8").read()):
        buttons.append((int(y), int(x), int(numbers[name]), caption))
    rows = []
    for y, x, number, caption in sorted(buttons):
        if not rows or y - rows[-1][0] > 10:  # a row is buttons within a few dialog units of height
            rows.append([y, []])
        rows[-1][1].append((x, number, caption))
    return [[(number, caption) for x, number, caption in sorted(row)] for y, row in rows]


def kind_buttons(rows):
    """The kinds' toolbar as the page starts with it, so that nothing moves when the script takes it over."""
    out = ['<div id="kind-buttons" role="toolbar" aria-labelledby="kinds-heading">']
    for row in rows:
        out.append('<div class="kind-row">' + "".join(
            f'<button type="button" aria-pressed="false" data-button="{number}" tabindex="{0 if not out[1:] and not k else -1}">'
            f'{html.escape(caption)}</button>' for k, (number, caption) in enumerate(row)) + "</div>")
    out.append("</div>")
    return "\n    ".join(out)


def main():
    source, wasm, version, output, res = sys.argv[1:6]
    read = lambda name: open(os.path.join(source, name), encoding="utf-8").read()
    style = read("page.css")
    rows = button_rows(res)
    # The module travels gzipped (a third of its size), which the browser parses, decodes and hashes far
    # sooner; mtime 0 keeps the page the same from the same module.
    packed = gzip.compress(open(wasm, "rb").read(), compresslevel=9, mtime=0)
    script = "const WASM_GZIP_BASE64 = \"" + base64.b64encode(packed).decode() + "\";\n" + read("page.js")
    # The words of the page's default language written in, so that nothing moves when the script says them.
    page = re.sub(r'(<(\w+)\b[^>]*\bdata-zh="([^"]*)"[^>]*>)(</\2>)', lambda m: m.group(1) + m.group(3) + m.group(4), read("page.html"))
    for key, value in (("{{SCRIPT_HASH}}", digest(script)), ("{{STYLE_HASH}}", digest(style)), ("{{VERSION}}", version),
                       ("{{KINDS}}", kind_buttons(rows)), ("{{STYLE}}", style), ("{{SCRIPT}}", script)):
        page = page.replace(key, value)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
