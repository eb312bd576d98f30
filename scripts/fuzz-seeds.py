#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Every seed is made here, by hand: a few valid inputs of each reader and the edge cases around
them. Run it again after changing it; it replaces the seed folders it knows and leaves others.
"""

import json
import shutil
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
BOM = b"\xef\xbb\xbf"


def write(target, seeds):
    folder = CORPUS / target
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for name, content in seeds.items():
        data = content.encode("utf-8") if isinstance(content, str) else content
        (folder / name).write_bytes(data)


# --- Level file ------------------------------------------------------------------------------

def entry(kind, ident, appear, idle, x, y, enemy):
    return {"type": kind, "id": ident, "timeAppear": appear, "timeIdle": idle, "x": x, "y": y,
            "isEnemy": enemy}


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


EXAMPLE = ('[{"enemyHP":10000,"listWave":[{"listObj":[{"type":1,"id":3,"timeAppear":2.5,'
           '"timeIdle":0,"x":-120,"y":35.5,"isEnemy":true},{"type":1,"id":7,"timeAppear":4,'
           '"timeIdle":1.5,"x":300,"y":-20,"isEnemy":false}]}]}]')


def level_seeds():
    shipped = json.loads((ROOT / "resources" / "levels" / "levels.json").read_text("utf-8"))
    two_levels = [
        {"enemyHP": 8000, "listWave": [
            {"listObj": [entry(1, 1, 3, 1, 760, -220, True), entry(0, 12, 0, 0, 10, 10, False)]},
            {"listObj": []},
            {"listObj": [entry(1, 2, 1, 0, -700, -60, False)]}]},
        {"enemyHP": -3, "listWave": [{"listObj": [entry(1, 5, 0, 0, 0, 0, True)]}]},
    ]
    return {
        "example.json": EXAMPLE,
        "new-level.json": '[{"enemyHP":10000,"listWave":[{"listObj":[]}]}]',
        "empty-list.json": "[]",
        "empty.txt": "",
        "byte-order-mark.json": BOM + EXAMPLE.encode(),
        "shipped-first-level.json": compact(shipped[:1]),
        "two-levels.json": compact(two_levels),
        "pretty.json": json.dumps(two_levels, indent=2),
        "float-forms.json": ('[{"enemyHP":1,"listWave":[{"listObj":[{"type":1,"id":1,'
                             '"timeAppear":0.1,"timeIdle":1234.5678,"x":1E-05,"y":-0,'
                             '"isEnemy":false},{"type":1,"id":1,"timeAppear":1.234568E+07,'
                             '"timeIdle":3.4028235e38,"x":1.4e-45,"y":-0.5,"isEnemy":true}]}]}]'),
        "missing-keys.json": '[{"listWave":[{"listObj":[{"type":1},{}]},{}]},{}]',
        "whole-number-with-point.json": '[{"enemyHP":3.0,"listWave":[]}]',
        "int-out-of-range.json": '[{"enemyHP":2147483648,"listWave":[]}]',
        "float-too-large.json": ('[{"enemyHP":1,"listWave":[{"listObj":[{"x":1e39}]}]}]'),
        "wrong-shape.json": '[{"enemyHP":"10000","listWave":{"listObj":[]}}]',
        "not-a-list.json": '{"enemyHP":10000}',
        "truncated.json": EXAMPLE[:57],
        "extra-keys.json": '[{"enemyHP":5,"name":"x","listWave":[{"listObj":[],"n":[1,2]}]}]',
        "nested-too-deep.json": '[{"enemyHP":5,"n":' + "[" * 600 + "]" * 600 + "}]",
        "many-unknown-keys.json": ('[{"enemyHP":5,' +
                                   ",".join(f'"k{i}":{i}' for i in range(3000)) + "}]"),
    }


# --- Tables ----------------------------------------------------------------------------------

def table_seeds(resource, rows, edge):
    seeds = {
        "shipped.json": (ROOT / "resources" / "Datas" / resource).read_bytes(),
        "rows.json": compact(rows),
        "empty-list.json": "[]",
        "empty.txt": "",
        "byte-order-mark.json": BOM + compact(rows).encode(),
        "not-a-list.json": compact(rows[0]),
        "truncated.json": compact(rows)[:40],
        "missing-keys.json": '[{},{"id":2}]',
        "duplicate-ids.json": compact([rows[0], rows[0]]),
        "wrong-type.json": '[{"id":"1"}]',
        "int-out-of-range.json": '[{"id":-2147483649}]',
        "escaped-name.json": '[{"id":1,"name":"Ti\\u1ebfng Vi\\u1ec7t \\ud83d\\ude00 \\"q\\""}]',
        "bad-utf8.json": b'[{"id":1,"name":"\xc3\x28"}]',
    }
    seeds.update(edge)
    return seeds


UNIT = {"id": 1, "name": "Lính Kiếm", "rarity": 2, "hp": 120, "att": 14, "attID": 1,
        "attValue": 1, "attPerSecond": 1.25, "attRange": 90, "critRate": 10, "moveType": 1,
        "moveValue": [80, 300, 60], "skillID": [], "skillValue": [3, 4], "rageGain": 5,
        "cost": 100, "timeWait": 0.5, "timeCooldown": 2, "requireLv": 0, "active": True}
ATTACK = {"id": 2, "type": 1, "name": "Arrow", "range": [30, 35], "moveSpeed": 520.5,
          "effectID": [1], "effectValue": [10]}
EFFECT = {"id": 1, "type": 0, "name": "Burn"}


def unit_seeds():
    inactive = dict(UNIT, id=2, active=False)
    return table_seeds("Unit.json", [UNIT, inactive, dict(UNIT, id=3)], {
        "rate-zero.json": compact([dict(UNIT, attPerSecond=0)]),
        "move-values-wrong.json": '[{"id":1,"moveValue":[1.5,"x"]}]',
        "active-not-bool.json": '[{"id":1,"active":1}]',
    })


def attack_seeds():
    return table_seeds("Attack.json", [ATTACK, dict(ATTACK, id=1, type=0, moveSpeed=0)], {
        "range-empty.json": '[{"id":1,"range":[]}]',
        "speed-forms.json": '[{"moveSpeed":1e-45},{"moveSpeed":-0.0},{"moveSpeed":3.4e38}]',
    })


def effect_seeds():
    return table_seeds("Effect.json", [EFFECT, dict(EFFECT, id=2, name="Stun")], {
        "null-name.json": '[{"id":1,"name":null}]',
    })


def language_seeds():
    row = {"id": 0, "en": "Food", "vi": "Thức ăn"}
    return table_seeds("Language.json", [row, dict(row, id=1, en="Upgrade", vi="Nâng cấp")], {
        "bad-utf8.json": '[{"id":1,"en":"\\udc00","vi":"x"}]',
    })


# --- Save stream -----------------------------------------------------------------------------

class Stream:
    """A binary object stream written byte by byte, as the format lays it out."""

    def __init__(self):
        self.b = bytearray()

    def u8(self, v):
        self.b.append(v & 0xFF)
        return self

    def i32(self, v):
        self.b += struct.pack("<i", v)
        return self

    def f32(self, v):
        self.b += struct.pack("<f", v)
        return self

    def u64(self, v):
        self.b += struct.pack("<Q", v)
        return self

    def text(self, s):
        data = s.encode("utf-8")
        n = len(data)
        while True:
            self.u8((n & 0x7F) | (0x80 if n >= 0x80 else 0))
            n >>= 7
            if not n:
                break
        self.b += data
        return self

    def header(self, root=1):
        return self.u8(0).i32(root).i32(-1).i32(1).i32(0)

    def library(self, ident, name):
        return self.u8(12).i32(ident).text(name)

    def string(self, ident, value):
        return self.u8(6).i32(ident).text(value)

    def ref(self, ident):
        return self.u8(9).i32(ident)

    def null(self):
        return self.u8(10)

    def end(self):
        return self.u8(11)

    def klass(self, ident, name, members, library):
        """members: (name, kind) with kind "bool", "int", "float", "date", "string" or
        ("class", class name, library id)."""
        self.u8(5).i32(ident).text(name).i32(len(members))
        for member, _ in members:
            self.text(member)
        primitive = {"bool": 1, "int": 8, "float": 11, "date": 13}
        for _, kind in members:
            self.u8(0 if kind in primitive else (1 if kind == "string" else 4))
        for _, kind in members:
            if kind in primitive:
                self.u8(primitive[kind])
            elif kind != "string":
                self.text(kind[1]).i32(kind[2])
        return self.i32(library)


TIMER = ("class", "Kolvar.EasyTimer", 2)
SAVE_MEMBERS = [("language", "string"), ("sound", "bool"), ("music", "bool"), ("exp", "int"),
                ("lv", "int"), ("money", "int"), ("stamina", "int"), ("staminaTimer", TIMER),
                ("stepTuT", "int"), ("lastOnline", "date"), ("showShop", "bool")]
TIMER_MEMBERS = [("time", "float"), ("timer", "float"), ("stock", "int"), ("pause", "bool")]
LOCAL_2024 = 638400000000000000 | (2 << 62)  # a local date in 2024, kind Local


def timer_values(s):
    return s.f32(300).f32(-1).i32(2).u8(0)


def save_stream(language="en", timer="after", date=LOCAL_2024, root=1):
    """The player record with its stamina timer; the timer written after its owner (as the
    standard writer does), inline in its owner, or null."""
    s = Stream().header(root).library(2, "Kolvar")
    s.klass(root, "Kolvar.SaveData", SAVE_MEMBERS, 2)
    if language is None:
        s.null()
    else:
        s.string(3, language)
    s.u8(1).u8(1).i32(1250).i32(4).i32(10000).i32(100)
    if timer == "after":
        s.ref(4)
    elif timer == "inline":
        s.klass(4, "Kolvar.EasyTimer", TIMER_MEMBERS, 2)
        timer_values(s)
    else:
        s.null()
    s.i32(6).u64(date).u8(0)
    if timer == "after":
        s.klass(4, "Kolvar.EasyTimer", TIMER_MEMBERS, 2)
        timer_values(s)
    return s.end()


def nrbf_seeds():
    standard = bytes(save_stream().b)
    shared = Stream().header().library(2, "Kolvar")
    shared.klass(1, "Kolvar.Names", [("first", "string"), ("second", "string")], 2)
    shared.string(3, "shared").ref(3).end()
    other_library = Stream().header().library(2, "Kolvar")
    other_library.klass(1, "Kolvar.Owner", [("part", ("class", "Other.Part", 2))], 2)
    other_library.library(3, "Other")
    other_library.klass(4, "Other.Part", [("n", "int")], 3).i32(7).end()
    own = Stream().header().library(2, "Kolvar")
    own.klass(1, "Kolvar.Node", [("next", ("class", "Kolvar.Node", 2))], 2).ref(1).end()
    empty = Stream().header().library(2, "Kolvar").klass(1, "Kolvar.Empty", [], 2).end()
    string_root = Stream().header(3).string(3, "not an object").end()
    huge_count = Stream().header().library(2, "Kolvar")
    huge_count.u8(5).i32(1).text("Kolvar.SaveData").i32(0x7FFFFFFF)
    deep = Stream().header().library(2, "Kolvar")
    for depth in range(34):
        deep.klass(depth + 1, "Kolvar.Node", [("next", ("class", "Kolvar.Node", 2))], 2)
    deep.null().end()
    return {
        "savedata.bin": standard,
        "savedata-timer-inline.bin": bytes(save_stream(timer="inline").b),
        "savedata-nulls.bin": bytes(save_stream(language=None, timer="null").b),
        "savedata-vietnamese.bin": bytes(save_stream(language="Tiếng Việt").b),
        "savedata-utc-date.bin": bytes(save_stream(date=638400000000000000 | (1 << 62)).b),
        "savedata-root-7.bin": bytes(save_stream(root=7).b),
        "savedata-old-tail.bin": standard + b"\x00\x01stale tail of a longer file",
        "savedata-truncated.bin": standard[: len(standard) // 2],
        "string-shared.bin": bytes(shared.b),
        "library-between-members.bin": bytes(other_library.b),
        "owns-itself.bin": bytes(own.b),
        "empty-class.bin": bytes(empty.b),
        "root-is-string.bin": bytes(string_root.b),
        "member-count-huge.bin": bytes(huge_count.b),
        "nested-too-deep.bin": bytes(deep.b),
        "empty.bin": b"",
    }


# --- Big numbers and money -------------------------------------------------------------------

BIG_NUMBERS = {
    "plain": "42", "fraction": "123.456", "exponent": "1.5E3", "negative-exponent": "1.5E-3",
    "sixteen-digits": "1234567890123456", "max-read": "999999999999", "empty": "",
    "negative": "-1.5", "plus": "+5", "spaces": " 7 ", "unit-k": "1.5K", "unit-m": "2M",
    "unit-b": "3.25B", "unit-lower-aa": "12.5aa", "unit-other": "7x", "unit-long": "1ZZZZZZZZZ",
    "huge-power": "1E2147483647", "huge-negative-power": "5E-2147483648",
    "power-overflow": "1E99999999999", "lower-e": "1e40", "nan": "nan", "infinity": "inf",
    "sign-alone": "-", "point-alone": ".", "two-points": "1.2.3", "comma": "1,5",
    "fraction-long": "1.23456789K", "point-after-unit": "5K.5", "two-e": "1E5E7",
    "long-integer-letters": "12345678901x3456", "long-fraction": "0." + "0" * 60 + "1",
}

MONEY = {
    "grouped": "1.234.567", "minus": "-500", "plus-space": "+1 000", "int-max": "2.147.483.647",
    "beyond-32-bits": "2147483648", "shortened": "1,2K", "empty": "", "letters": "abc",
    "space": " ", "zero": "0", "signs": "--", "exponent": "1e3", "tab": "\t12\n",
    "change-sign": "-1.500", "leading-zeros": "000.001",
}


def main():
    write("fuzz_level", level_seeds())
    write("fuzz_table_unit", unit_seeds())
    write("fuzz_table_attack", attack_seeds())
    write("fuzz_table_effect", effect_seeds())
    write("fuzz_table_language", language_seeds())
    write("fuzz_nrbf", nrbf_seeds())
    write("fuzz_bignumber", {name + ".txt": text for name, text in BIG_NUMBERS.items()})
    write("fuzz_money", {name + ".txt": text for name, text in MONEY.items()})


if __name__ == "__main__":
    main()
