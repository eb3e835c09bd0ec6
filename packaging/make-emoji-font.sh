#!/usr/bin/env bash
# Cuts the emoji the game's texts use out of the system's Noto Color Emoji
# (SIL OFL 1.1) into assets/fonts/ZephyrixEmoji.ttf, renamed so it never
# stands in for the full font. The program falls back on it only when the
# machine has no colour emoji font. Run again after adding emoji to a text.
# Needs fonts-noto-color-emoji and python3-fonttools; the output is committed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
/usr/bin/python3 - "$root" <<'PY'
import pathlib, re, sys
from fontTools import subset
from fontTools.ttLib import TTFont

root = pathlib.Path(sys.argv[1])
source = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
emoji = re.compile("[\U0001F000-\U0001FAFF\u2600-\u27BF\u2B00-\u2BFF]")
found = set()
for path in (root / "src").rglob("*"):
    if path.suffix in {".cpp", ".h", ".qml", ".js"}:
        found.update(emoji.findall(path.read_text(encoding="utf-8")))
# The joiners and the colour selector keep sequences such as ❤️ whole.
codepoints = sorted({ord(c) for c in found} | {0xFE0F, 0x200D})

options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
font = TTFont(source)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=codepoints)
subsetter.subset(font)
for record in font["name"].names:
    if record.nameID in (1, 4, 16):
        record.string = "Zephyrix Emoji"
    elif record.nameID == 6:
        record.string = "ZephyrixEmoji"
out = root / "assets/fonts/ZephyrixEmoji.ttf"
font.save(out)
print(f"{out}: {len(found)} emoji, {out.stat().st_size} bytes")
PY
