#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<name>/) from the
formats they read: a few meaningful inputs each. The settings seeds
default.ini, fifty_two_lines.ini and lone_cr.ini are kept by hand; the others
are made here. Run it after changing an input layout."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# Program file from byte 13131 on: line groups 0 and 1, port and mode
# character, the three modem lines, the trailer.
GROUPS = [(2048, 40), (304, 50), (3, 20)]
TRAILER = b"\x1c\x1c00"


def file_tail(lines, chars=b"\x00\x00", trailer=TRAILER):
    out = b""
    for group, contents in enumerate(lines):
        if group == 2:
            out += chars
        out += b"".join(line + b"\r\n" for line in contents)
    return out + trailer


def empty_lines():
    return [[b""] * count for count, _ in GROUPS]


def zelfile():
    write("zelfile", "new_document", file_tail(empty_lines()))
    write("zelfile", "too_short", file_tail(empty_lines())[:-1])
    largest = [[bytes([65 + i % 26]) * (width - 1) + b"\n" for i in range(count)] for count, width in GROUPS]
    write("zelfile", "largest", file_tail(largest))
    lines = empty_lines()
    lines[0][:64] = [b"%02d LD I01\nAND I02" % i for i in range(64)]
    lines[2] = [b"ATE0Q0V0X0", b"ATDT0,012345678", b"+++ATH0"]
    write("zelfile", "modem_lines_and_trailer", file_tail(lines, b"1O", TRAILER + b" kept"))
    broken = file_tail(empty_lines())
    write("zelfile", "cr_without_lf", broken.replace(b"\r\n", b"\rX", 1))
    lines = empty_lines()
    lines[0] = [b"LD"] * 2048
    write("zelfile", "ends_in_modem_line", file_tail(lines)[: -len(TRAILER) - 1])


# Identity block: state byte, type text, second text (16 bytes each).
def identity(state, type_text, second):
    return bytes([state]) + type_text.ljust(16)[:16] + second.ljust(16)[:16]


def status_seed(name, data):
    """The status and report targets read the same input."""
    write("status", name, data)
    write("report", name, data)


def status():
    weekdays = b"--SoMoDiMiDoFrSa"
    formats = bytes(8) + b"\x55" * 4
    block = bytes([0x01, 0, 0, 0x80]) + bytes(28) + struct.pack("<16H", *range(0, 1600, 100))
    block += struct.pack("<16H", *([0] * 15 + [65535])) + bytes(96)
    probe = struct.pack("<hhb", 96, 47, 1)
    status_seed("default_document",
          identity(0, b"ZEL-32/N V9.52", b"KESTRAND") + block + bytes([32, 32]) + formats + b"\x00" + weekdays + probe)
    clock = bytearray(block)
    clock[94:96] = b"\xff\xff"
    mixed = b"\x1b\x2e\x39\xe4" + bytes(4) + b"\x55\x55\x55\xaa"
    status_seed("clock_timer_and_formats",
          identity(0, b"*ZEL-64/N V9.52X", b"\x84\x94\x81\"\\\x1b[2J") + bytes(clock) + bytes([32, 32]) + mixed
          + b"\x80" + weekdays + struct.pack("<hhb", 190, 0, 2))
    pattern = bytes((i * 37) & 0xFF for i in range(192))
    status_seed("counts_above_32",
          identity(0x21, bytes(range(0x80, 0x90)), bytes(range(16))) + pattern + bytes([40, 255]) + formats
          + b"\x80" + b"--So" + b" " * 12 + struct.pack("<hhb", -2, 100, 3))


def condense():
    for name, text in [("starred", b"*ZEL-32/N V9.52X"), ("two_blanks", b"ZEL 32 N V9.52AB"),
                       ("no_blanks", b"ZEL/32-N.V9.52AB"), ("nothing_to_drop", b"ZEL32NV952ABCDEF")]:
        write("condense", name, identity(0, text, b"KESTRAND"))
    write("condense", "text_only", b"ZEL-32/N V9.52")


def compare():
    head = b"ZEL-32/N V9.5" + b" " + identity(0, b"ZEL-32/N V9.5", b"")
    write("compare", "equal", head)
    patches = b"".join(struct.pack("<HB", offset, value) for offset, value in
                       [(8189, 0x1F), (6981, 1), (6982, 1), (6983, 1), (6790, 0x34), (8183, 0xAA)])
    write("compare", "one_byte_per_region", head + patches)
    write("compare", "clock_flag_and_type", b"ZEL-16/N" + b" " * 6 + identity(0, b"*ZEL-16/N V9.5", b"")
          + struct.pack("<HB", 8189, 0x80))


def arguments():
    for name, least, most, args in [
            ("dump", 1, 1, [b"dump.zel", b"--port", b"3", b"--quiet"]),
            ("equals_and_dashes", 0, 2, [b"--number=4660", b"--", b"--json", b"-"]),
            ("number_out_of_range", 0, 1, [b"--number", b"65536"]),
            ("missing_value", 0, 0, [b"--file"]),
            ("value_to_a_flag", 0, 0, [b"--watch=1"]),
            ("dashes_as_a_value", 0, 15, [b"--number", b"--", b"--json", b"-"])]:
        write("arguments", name, bytes([least | most << 4]) + b"\0".join(args))


def settings():
    with open(os.path.join(HERE, "corpus", "settings", "default.ini"), "rb") as default:
        default_text = default.read()
    lines = default_text.split(b"\r\n")
    lines[0] = b"T" * 60  # one more than the title field holds
    lines[46] = b"  +0012 "
    write("settings", "long_title_and_signed_port.ini", b"\r\n".join(lines))
    # LF line ends and one empty line after the last: taken in another form.
    write("settings", "trailing_blank_line_lf.ini", default_text.replace(b"\r\n", b"\n") + b"\n")


# Link: a command byte (0 LOAD, 1 STATUS, 2 DUMP; +0x80 with progress), then
# what the controller sends.
def link():
    ident = identity(0, b"ZEL-32/N V9.52", b"KESTRAND")
    image = bytes((i * 7) & 0xFF for i in range(8192))
    write("link", "load_refused_then_granted", b"\x80" + ident + b"\x15\x02" + image)
    write("link", "load_wrong_handshake", b"\x00" + ident + b"\x06")
    write("link", "status_two_blocks_then_short", b"\x01" + ident + bytes(range(192)) * 2 + bytes(191))
    write("link", "dump_acknowledged", b"\x82\x06\x06")
    write("link", "dump_second_ack_wrong", b"\x02\x06\x15")


# Network: a byte with Telnet in bit 0 and the piece size less one in the
# others, then what the server sends.
IAC, SB, SE = 255, 250, 240


def com_port_answer(code, value):
    return bytes([IAC, SB, 44, code + 100]) + value.replace(b"\xff", b"\xff\xff") + bytes([IAC, SE])


def network():
    ident = identity(0, b"ZEL-32/N V9.52", b"KESTRAND")
    write("network", "raw_identity", b"\x00" + ident)
    agreement = bytes([IAC, 251, 0, IAC, 253, 0, IAC, 251, 3, IAC, 253, 3, IAC, 253, 44])
    settings = (com_port_answer(1, b"\x00\x01\xc2\x00") + com_port_answer(2, b"\x08") +
                com_port_answer(3, b"\x02") + com_port_answer(4, b"\x01") + com_port_answer(5, b"\x01"))
    write("network", "ser2net_negotiation", b"\x01" + agreement + settings + bytes([IAC, IAC, 6]))
    write("network", "ser2net_in_pieces", b"\x05" + agreement + com_port_answer(7, b"\x30") + ident)
    write("network", "option_requests", b"\x03" + bytes([IAC, 253, 1, IAC, 251, 1, IAC, 253, 24, IAC, 254, 44]))
    write("network", "subnegotiation_without_end", b"\x01" + bytes([IAC, SB, 44, 101]) + b"x" * 300)
    write("network", "commands_without_end", b"\x07" + bytes([IAC, 241]) * 80)


def lockfile():
    write("lockfile", "hdb_style", b"      4242\n")
    write("lockfile", "binary", struct.pack("<i", 4242))
    write("lockfile", "beyond_pid_range", b"4294967297\n")
    write("lockfile", "name_only", b"minicom\n")


if __name__ == "__main__":
    for make in (zelfile, settings, status, condense, compare, arguments, link, network, lockfile):
        make()
