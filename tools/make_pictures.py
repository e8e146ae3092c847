#!/usr/bin/env python3
"""Draws the pictures the option tips show under their help texts, as 24-bit BMP files.

The pixels are ours; run it again after changing a drawing:
    python3 tools/make_pictures.py resources/pictures

Most pictures stand on magenta (0xFF00FF), the colour their tips treat as transparent; the
ones whose tips use white as the transparent colour are drawn without any white pixel of
their own.
"""
import os
import struct
import sys

from pixel_font import ADVANCE, glyph, width

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
PAPER = (255, 255, 255)
FRAME = (128, 128, 128)
TEXT = (0, 0, 0)
KEYWORD = (0, 0, 255)
COMMENT = (0, 128, 0)
CLASS = (0, 0, 255)
VARIABLE = (0, 0, 128)
MACRO = (128, 0, 128)
METHOD = (165, 42, 42)
SELECTION = (10, 36, 106)
HIGHLIGHT = (255, 255, 160)
GREY = (160, 160, 160)
FACE = (212, 208, 200)
RED = (255, 0, 0)
GREEN = (0, 160, 0)
TIP = (255, 255, 225)


class Picture:
    def __init__(self, w, h, background):
        self.w, self.h = w, h
        self.px = [[background] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def frame(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.put(xx, y, c)
            self.put(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.put(x, yy, c)
            self.put(x + w - 1, yy, c)

    def dotted(self, x, y, w, h, c):
        for xx in range(x, x + w, 2):
            self.put(xx, y, c)
            self.put(xx, y + h - 1, c)
        for yy in range(y, y + h, 2):
            self.put(x, yy, c)
            self.put(x + w - 1, yy, c)

    def text(self, x, y, s, c=TEXT, bold=False, italic=False):
        """Draws s with its cell's top-left at (x, y); returns the x after it."""
        for ch in s:
            rows = glyph(ch)
            for r, line in enumerate(rows):
                # italics lean right: the top rows shift by up to two pixels
                shift = (6 - r) // 3 if italic else 0
                for col, bit in enumerate(line):
                    if bit == '#':
                        self.put(x + col + shift, y + r, c)
                        if bold:
                            self.put(x + col + shift + 1, y + r, c)
            x += ADVANCE + (1 if bold else 0)
        return x

    def code(self, x, y, parts):
        """A line of (text, colour[, bold]) runs; returns the x after it."""
        for part in parts:
            s, c = part[0], part[1]
            x = self.text(x, y, s, c, bold=len(part) > 2 and part[2])
        return x

    def squiggle(self, x, y, w, c):
        for i in range(w):
            self.put(x + i, y + (0 if (i // 2) % 2 else 1), c)

    def hline(self, x, y, w, c):
        self.fill(x, y, w, 1, c)

    def vline(self, x, y, h, c):
        self.fill(x, y, 1, h, c)

    def arrow_right(self, x, y, c):
        """A small arrow pointing right, 9 wide, centred on y."""
        self.hline(x, y, 7, c)
        for i in range(4):
            self.vline(x + 5 + i - 3, y - (3 - i), 2 * (3 - i) + 1, c)

    def panel(self, x, y, w, h, fill=PAPER):
        self.fill(x, y, w, h, fill)
        self.frame(x, y, w, h, FRAME)

    def listbox(self, x, y, w, items, selected=-1):
        """A list of (text, colour, bold) items; returns its height."""
        h = len(items) * 11 + 4
        self.panel(x, y, w, h)
        for i, item in enumerate(items):
            iy = y + 2 + i * 11
            text, colour, bold = (item + (TEXT, False))[:3] if isinstance(item, tuple) else (item, TEXT, False)
            if i == selected:
                self.fill(x + 2, iy, w - 4, 11, SELECTION)
                colour = WHITE
            self.text(x + 4, iy + 2, text, colour, bold)
        return h

    def save(self, path):
        stride = (self.w * 3 + 3) & ~3
        data = bytearray()
        for row in reversed(self.px):
            line = bytearray()
            for (r, g, b) in row:
                line += bytes((b, g, r))
            line += b"\0" * (stride - len(line))
            data += line
        header = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
            f.write(header + data)


def editor(lines, w=None, background=MAGENTA, line_height=11):
    """A picture of an editor panel with lines of code runs."""
    text_w = max(sum(width(p[0]) + (len(p[0]) if len(p) > 2 and p[2] else 0) for p in line) for line in lines)
    w = w or text_w + 12
    h = len(lines) * line_height + 8
    p = Picture(w, h, background)
    p.panel(0, 0, w, h)
    for i, line in enumerate(lines):
        p.code(6, 4 + i * line_height, line)
    return p


def colour_line(runs):
    p = editor([runs])
    return p


def pictures():
    out = {}
    # Syntax colours of the four symbol kinds
    out["class_color"] = colour_line([("CString", CLASS), (" name;", TEXT)])
    out["variable_color"] = colour_line([("int ", KEYWORD), ("count", VARIABLE), (" = 0;", TEXT)])
    out["macro_color"] = colour_line([("#define ", KEYWORD), ("MAX_ITEMS", MACRO), (" 16", TEXT)])
    out["method_color"] = colour_line([("wnd.", TEXT), ("ShowWindow", METHOD), ("(SW_SHOW);", TEXT)])

    # Bold local symbols and italic stable symbols: on the tip's own background
    p = Picture(150, 30, WHITE)
    x = p.text(4, 4, "int ", KEYWORD)
    p.text(x, 4, "total", TEXT, bold=True)
    p.text(4, 17, "total += ", TEXT)
    p.text(4 + width("total += "), 17, "n", TEXT, bold=True)
    out["bold_local"] = p
    p = Picture(150, 30, WHITE)
    p.text(4, 4, "size_t", VARIABLE, italic=True)
    p.text(4 + width("size_t "), 4, "len;", TEXT)
    p.text(4, 17, "CWnd", CLASS, italic=True)
    p.text(4 + width("CWnd* "), 17, "pWnd;", TEXT)
    out["italic_stable"] = p

    # Listboxes
    members = [("Create", TEXT, True), ("OnPaint", TEXT, True), ("GetDC", TEXT, False), ("Invalidate", TEXT, False)]
    p = Picture(96, 4 * 11 + 4, MAGENTA)
    p.listbox(0, 0, 96, members, 0)
    out["non_inherited_first"] = p
    p = Picture(96, 4 * 11 + 4, MAGENTA)
    p.listbox(0, 0, 96, [("GetDC", TEXT, False), ("OnPaint", TEXT, True), ("Invalidate", TEXT, False),
                         ("Create", TEXT, True)], 1)
    out["bold_non_inherited"] = p
    p = Picture(214, 5 * 11 + 18, MAGENTA)
    p.text(0, 0, "Dr", TEXT)
    p.listbox(0, 12, 90, ["Destroy", "Detach", "Draw", "DrawItem", "DrawText"], 2)
    p.arrow_right(98, 12 + 30, TEXT)
    p.text(116, 0, "Draw", TEXT)
    p.listbox(116, 12, 90, ["Draw", "DrawItem", "DrawText"], 0)
    out["shrink"] = p
    p = Picture(110, 3 * 11 + 4 + 14, MAGENTA)
    p.listbox(0, 0, 110, ["m_hWnd", "m_nFlags", "GetParent"], 0)
    bar_y = 3 * 11 + 4
    p.panel(0, bar_y, 110, 14, FACE)
    for i, c in enumerate([CLASS, VARIABLE, METHOD, MACRO]):
        p.fill(4 + i * 14, bar_y + 3, 9, 8, c)
        p.frame(3 + i * 14, bar_y + 2, 11, 10, FRAME)
    out["filter_toolbar"] = p
    p = Picture(120, 3 * 11 + 4 + 12, MAGENTA)
    p.text(0, 0, "cs", TEXT)
    p.listbox(0, 12, 120, ["CString", "CSize", "CScrollBar"], 0)
    out["acronyms"] = p

    # Display
    p = Picture(200, 46, MAGENTA)
    p.panel(0, 0, 200, 18)
    p.code(6, 5, [("pWnd->", TEXT), ("Invalidate", METHOD), ("();", TEXT)])
    p.panel(40, 22, 156, 22, TIP)
    p.text(46, 25, "void Invalidate(BOOL)", TEXT)
    p.text(46, 35, "// repaints the window", COMMENT)
    out["comments_tooltip"] = p
    p = editor([[("if (ok) {", TEXT)], [("  Draw(dc);", TEXT)], [("}", TEXT)]])
    p.frame(5 + width("if (ok) "), 3, 8, 11, (0, 128, 255))
    p.frame(5, 3 + 22, 8, 11, (0, 128, 255))
    out["matching_braces"] = p
    p = editor([[("f(a, g(b)));", TEXT)]])
    p.fill(6 + width("f(a, g(b))"), 14, 5, 1, RED)
    p.frame(5 + width("f(a, g(b))"), 3, 8, 11, RED)
    out["mismatched_braces"] = p

    def navigation(at_top):
        p = Picture(170, 58, MAGENTA)
        p.panel(0, 0, 170, 58)
        bar_y = 1 if at_top else 58 - 15
        p.fill(1, bar_y, 168, 14, FACE)
        p.panel(4, bar_y + 2, 76, 10)
        p.text(6, bar_y + 3, "CView", CLASS)
        p.panel(84, bar_y + 2, 82, 10)
        p.text(86, bar_y + 3, "OnDraw", METHOD)
        top = 18 if at_top else 4
        p.code(6, top, [("void ", KEYWORD), ("CView::", TEXT), ("OnDraw", METHOD), ("()", TEXT)])
        p.code(6, top + 11, [("{", TEXT)])
        p.code(6, top + 22, [("}", TEXT)])
        return p

    out["navigation_top"] = navigation(True)
    out["navigation_bottom"] = navigation(False)
    p = editor([[("x = width * 2;", TEXT)], [("y = height * 2 + margin;", TEXT)]])
    p.vline(6 + 20 * ADVANCE, 1, p.h - 2, GREY)
    out["column_indicator"] = p

    def current_line(style):
        p = editor([[("int a = 1;", TEXT)], [("int b = a + 2;", TEXT)], [("int c = b;", TEXT)]], w=120)
        y = 3 + 11
        if style == "dotted":
            p.dotted(3, y, 114, 11, TEXT)
        elif style == "solid":
            p.frame(3, y, 114, 11, GREY)
        else:
            p.fill(1, y, 118, 11, HIGHLIGHT)
            p.code(6, y + 1, [("int b = a + 2;", TEXT)])
        return p

    out["current_line_dotted"] = current_line("dotted")
    out["current_line_solid"] = current_line("solid")
    out["current_line_colors"] = current_line("colors")

    # Suggestions
    p = Picture(120, 4 * 11 + 4 + 12, MAGENTA)
    p.text(0, 0, "for (i", TEXT)
    p.listbox(0, 12, 120, [("i = 0", COMMENT, False), ("index", TEXT, False), ("int", KEYWORD, False),
                           ("items", TEXT, False)], 0)
    out["suggestions"] = p
    p = Picture(140, 3 * 11 + 4 + 12, MAGENTA)
    p.text(0, 0, "rc.", TEXT)
    p.listbox(0, 12, 140, [("rc.left = 0;", COMMENT, False), ("left", TEXT, False), ("right", TEXT, False)], 0)
    out["bits_of_code"] = p
    p = Picture(120, 3 * 11 + 4 + 12, MAGENTA)
    p.text(0, 0, "#if", TEXT)
    p.listbox(0, 12, 120, [("#ifdef ...", MACRO, False), ("#ifndef ...", MACRO, False), ("#if", KEYWORD, False)], 0)
    out["snippets"] = p

    # Corrections
    def before_after(a, b, mark=None):
        aw, bw = width(a), width(b)
        w = 6 + aw + 24 + bw + 6
        p = Picture(w, 20, MAGENTA)
        p.panel(0, 0, 6 + aw + 6, 20)
        p.text(6, 6, a)
        x = 6 + aw + 6 + 4
        p.arrow_right(x, 10, TEXT)
        bx = x + 14
        p.panel(bx - 6, 0, bw + 12, 20)
        p.text(bx, 6, b)
        if mark:
            start, length = mark
            p.fill(bx + start * ADVANCE - 1, 4, length * ADVANCE + 1, 11, HIGHLIGHT)
            p.text(bx, 6, b)
        return p

    out["repair_case"] = before_after("cstring s;", "CString s;", (0, 7))
    out["insert_closing"] = before_after("Draw(", "Draw()", (5, 1))
    out["dot_to_arrow"] = before_after("pWnd.", "pWnd->", (4, 2))
    out["underscore_after_m"] = before_after("m", "m_", (1, 1))

    # General
    p = Picture(150, 3 * 11 + 4, MAGENTA)
    p.listbox(0, 0, 150, ["1 CString s = name;", "2 rc.left = 0;", "3 return TRUE;"], 0)
    out["paste_menu"] = p
    p = before_after("name", "(name)", (0, 6))
    out["surround"] = p

    # Refactoring: the icon beside a symbol, on the tip's own background
    p = Picture(110, 30, WHITE)
    p.text(4, 16, "Rename", METHOD)
    p.fill(44, 2, 18, 12, FACE)
    p.frame(44, 2, 18, 12, FRAME)
    p.fill(48, 5, 6, 6, (0, 128, 255))
    for i in range(3):
        p.hline(56 + i, 7 + i, 5 - 2 * i, TEXT)
    out["refactoring_icon"] = p
    p = editor([[("int ", KEYWORD), ("count", VARIABLE), (" = 0;", TEXT)],
                [("count", VARIABLE), (" += step;", TEXT)]])
    for y in (3, 14):
        x = 6 + (width("int ") if y == 3 else 0)
        p.fill(x - 1, y, width("count") + 1, 11, HIGHLIGHT)
    p.code(6, 4, [("int ", KEYWORD), ("count", VARIABLE), (" = 0;", TEXT)])
    p.code(6, 15, [("count", VARIABLE), (" += step;", TEXT)])
    out["highlight_references"] = p

    # Underlines
    p = editor([[("// teh value of x", COMMENT)]])
    p.squiggle(6 + width("// "), 13, width("teh"), RED)
    out["misspelled"] = p
    p = editor([[("wnd.", TEXT), ("Cerate", TEXT), ("();", TEXT)]])
    p.squiggle(6 + width("wnd."), 13, width("Cerate"), RED)
    out["mistyped"] = p
    return out


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/pictures"
    os.makedirs(folder, exist_ok=True)
    for name, picture in pictures().items():
        picture.save(os.path.join(folder, name + ".bmp"))
