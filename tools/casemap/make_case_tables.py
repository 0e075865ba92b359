#!/usr/bin/env python3
"""Prints the case-mapping tables of src/localisation/CaseMapping.cpp.

The tables are what this Python's str.upper() and str.lower() give (its Unicode version:
python3 -c 'import unicodedata; print(unicodedata.unidata_version)') for the scripts the
game's languages use. To move to a new Unicode version, run this with a Python that has
it and paste the output over the tables between the clang-format markers:

    python3 tools/casemap/make_case_tables.py > /tmp/tables.txt
    python3 tools/casemap/make_case_tables.py --check   # exit 1 when the file differs
"""
import sys
import unicodedata
from pathlib import Path

RANGES = [(0x0000, 0x052F), (0x1E00, 0x1EFF), (0xFF21, 0xFF5A)]
SOURCE = Path(__file__).resolve().parents[2] / "src" / "localisation" / "CaseMapping.cpp"


def mappings(convert):
    singles, expansions = [], []
    for first, last in RANGES:
        for c in range(first, last + 1):
            mapped = convert(chr(c))
            if len(mapped) > 1:
                expansions.append((c, mapped))
            elif mapped != chr(c):
                singles.append((c, ord(mapped) - c))
    return singles, expansions


def runs(singles):
    """Folds (code point, delta) pairs into runs of one delta every 1 or 2 code points."""
    out, i = [], 0
    while i < len(singles):
        first, delta = singles[i]
        stride, last, j = 1, first, i + 1
        if j < len(singles) and singles[j][1] == delta and singles[j][0] - first in (1, 2):
            stride = singles[j][0] - first
            while j < len(singles) and singles[j][1] == delta and singles[j][0] == last + stride:
                last = singles[j][0]
                j += 1
        out.append((first, last, delta, stride))
        i = j
    return out


def table(name, convert):
    singles, expansions = mappings(convert)
    lines = [f"constexpr Run {name}_RUNS[] = {{"]
    cells = [f"{{0x{a:04X}, 0x{b:04X}, {d}, {s}}}," for a, b, d, s in runs(singles)]
    for k in range(0, len(cells), 3):
        lines.append("    " + " ".join(cells[k:k + 3]))
    lines.append("};")
    lines.append(f"constexpr Expansion {name}_EXPANSIONS[] = {{")
    for c, mapped in expansions:
        lines.append(f'    {{0x{c:04X}, U"' + "".join(f"\\u{ord(m):04X}" for m in mapped) + '"},')
    lines.append("};")
    return lines


def generate():
    return "\n".join(table("UPPER", str.upper) + table("LOWER", str.lower)) + "\n"


def committed():
    text = SOURCE.read_text(encoding="utf-8")
    start = text.index("// clang-format off\n") + len("// clang-format off\n")
    end = text.index("// clang-format on\n")
    return text[start:end]


if __name__ == "__main__":
    if "--check" in sys.argv[1:]:
        same = committed() == generate()
        print(f"Unicode {unicodedata.unidata_version}: " + ("the tables match" if same else "the tables differ"))
        sys.exit(0 if same else 1)
    sys.stdout.write(generate())
