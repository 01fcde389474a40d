#!/usr/bin/env python3
"""Writes a C++ source whose narrow string and character literals hold code
page 936 bytes as escapes, from the UTF-8 source: what GCC's
-fexec-charset=CP936 does, for compilers without it (clang: fuzzing, the
WebAssembly page). The bytes come from the project's one code page 936 table.

    cp936-source.py TABLE.inc SOURCE OUTPUT
"""
import os
import re
import sys

FIRST_LEAD, FIRST_TRAIL, TRAILS = 0x81, 0x40, 0xFE - 0x40 + 1


def encoder(table_path):
    numbers = [int(n) for n in re.findall(r"\b\d+\b", re.sub(r"//[^\n]*|/\*.*?\*/", "", open(table_path).read(), flags=re.S))]
    encode = {0x20AC: b"\x80"}
    for index, code_point in enumerate(numbers):
        if code_point:
            lead, trail = FIRST_LEAD + index // TRAILS, FIRST_TRAIL + index % TRAILS
            encode[code_point] = bytes([lead, trail])
    return encode


def convert(source, encode):
    out, i, n = [], 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(source[i:j]); i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2) + 2
            out.append(source[i:j]); i = j
        elif c in "\"'":
            prefix = re.search(r"(u8|u|U|L|R|u8R|uR|UR|LR)$", source[max(0, i - 3):i])
            j = i + 1
            while source[j] != c:
                j += 2 if source[j] == "\\" else 1
            body = source[i + 1:j]
            if prefix or body.isascii():
                out.append(source[i:j + 1])
            else:
                pieces, k, escaped = [], 0, False
                while k < len(body):
                    ch = body[k]
                    if ch == "\\":
                        # The source's own escape, whole: \xHH..., octal digits, or one character.
                        m = re.match(r"\\(x[0-9A-Fa-f]+|[0-7]{1,3}|.)", body[k:], re.S)
                        pieces.append(m.group(0)); k += len(m.group(0)); escaped = False
                        continue
                    if ord(ch) < 0x80:
                        # A hex digit right after an escape of ours would join it: start a new literal.
                        if escaped and ch in "0123456789abcdefABCDEF" and c == '"':
                            pieces.append('" "')
                        pieces.append(ch); k += 1; escaped = False
                        continue
                    if ord(ch) not in encode:
                        sys.exit(f"cp936-source: U+{ord(ch):04X} has no form in code page 936")
                    pieces.extend(f"\\x{b:02X}" for b in encode[ord(ch)])
                    k += 1; escaped = True
                out.append(c + "".join(pieces) + c)
            i = j + 1
        else:
            out.append(c); i += 1
    return "".join(out)


def main():
    table, source, output = sys.argv[1:4]
    text = convert(open(source, encoding="utf-8").read(), encoder(table))
    text = f'#line 1 "{source}"\n' + text
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
