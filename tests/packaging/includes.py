#!/usr/bin/env python3
"""Checks the source tree's includes:  includes.py SOURCE-DIR

Fails (exit status 1, one line per finding) when
- a project header is not included by its folder from the one include root
  ("link/ComPort.h"), or names a file that does not exist;
- a folder includes from a folder that builds on it;
- a folder without Qt (the plain ones, zelctl but its PNG painter, zelsim,
  the Win32 main window) includes a Qt header;
- a file includes another folder's private header (one in a detail/ folder),
  or a library's public header includes its own private one;
- headers include each other in a circle.
"""
import os
import re
import sys

# The libraries in the order they build on each other.
LAYERS = ["support", "document", "link", "status", "polling", "commands", "screen",
          "resources", "dialogs", "app"]
PLAIN = LAYERS[:LAYERS.index("screen") + 1]
TOOLS = ["tools/zelsim", "tools/zelctl"]
# The programs on the plain folders alone: the tools and the Win32 main window.
ON_PLAIN = TOOLS + ["win32"]
# Tests, benchmarks and fuzz targets may reach anything, private headers too.
FREE = ["tests", "bench", "fuzz"]
# zelctl's "ports unlink" reads the record of the link a simulator serves.
TOOL_SHARED = {("tools/zelctl", "tools/zelsim/SimLinkOwner.h")}
# zelctl's PNG painter is the one file of a plain folder on Qt (Gui).
QT_IN_PLAIN = {"tools/zelctl/plot/PlotPngQt.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]")
SOURCE = (".h", ".hpp", ".cpp")


def part_of(path):
    """The folder a file belongs to: a library, a tool, or tests/bench/fuzz."""
    for tool in TOOLS:
        if path.startswith(tool + "/"):
            return tool
    return path.split("/", 1)[0]


def is_private(path):
    return "/detail/" in path


def source_files(root):
    """Every source file under root, outside build folders and hidden ones."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".")
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes_of(root, path):
    """(line number, bracket, name) of each include in the file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def layer_allows(source, target, header):
    if source == target or source in FREE:
        return True
    if target in FREE:
        return False
    if source in ON_PLAIN:
        return target in PLAIN or (source, header) in TOOL_SHARED
    if source in LAYERS and target in LAYERS:
        return LAYERS.index(target) <= LAYERS.index(source)
    return False


def check_include(root, folders, path, bracket, name):
    """The findings of one include, and the project header it names (or None)."""
    first = name.split("/", 1)[0]
    if bracket == "<":
        if first in folders:
            return ["project header in <>, not by folder in \"\""], None
        if QT_HEADER.match(name) and part_of(path) in PLAIN + ON_PLAIN and path not in QT_IN_PLAIN:
            return ["Qt header in a folder without Qt"], None
        return [], None
    if "/" not in name or ".." in name.split("/") or first not in folders:
        return ["not by folder from the include root"], None
    if not os.path.isfile(os.path.join(root, name)):
        return ["no such file"], None
    findings = []
    source, target = part_of(path), part_of(name)
    if not layer_allows(source, target, name):
        findings.append(f"{source}/ must not include from {target}/")
    if is_private(name) and source not in FREE:
        if source != target:
            findings.append(f"private header of {target}/")
        elif path.endswith(".h") and not is_private(path):
            findings.append("public header includes a private one")
    return findings, name


def circles(edges):
    """The strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(edges.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main(root):
    folders = {d for d in LAYERS + FREE + ["tools", "win32"] if os.path.isdir(os.path.join(root, d))}
    findings = []
    header_edges = {}
    for path in source_files(root):
        if part_of(path) not in LAYERS + ON_PLAIN + FREE:
            findings.append(f"{path}: not in a known folder")
            continue
        for number, bracket, name in includes_of(root, path):
            problems, header = check_include(root, folders, path, bracket, name)
            findings += [f"{path}:{number}: {name}: {problem}" for problem in problems]
            if header and path.endswith(".h"):
                header_edges.setdefault(path, set()).add(header)
    for circle in circles(header_edges):
        findings.append("include circle among " + ", ".join(circle))
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
