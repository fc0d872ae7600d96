#!/usr/bin/env python3
"""Checks what "zelctl COMMAND ... --json" printed against the command's schema.

check_zelctl_json.py SCHEMA_DIR COMMAND EXIT_STATUS OUTPUT [--polls]

OUTPUT is the file that holds the program's stdout. Without --polls it must be
exactly one line holding one object; with --polls (status --watch or --record)
every line before the last must be a record ("record" member) and the last
the outcome. Each line must be valid against SCHEMA_DIR/COMMAND.schema.json
(references to common.schema.json resolved from SCHEMA_DIR alone by the
schemas' $id, never fetched), and the outcome must name COMMAND and EXIT_STATUS. Prints each fault
and exits 1 when there is one.
"""
import json
import pathlib
import sys
import warnings

from jsonschema import Draft202012Validator


def validator(schema_dir, command):
    """The validator of COMMAND's schema; each schema is known by its $id."""
    schemas = {}
    for path in schema_dir.glob("*.schema.json"):
        schema = json.loads(path.read_text(encoding="utf-8"))
        Draft202012Validator.check_schema(schema)
        schemas[schema["$id"]] = schema
    main = json.loads((schema_dir / f"{command}.schema.json").read_text(encoding="utf-8"))
    try:
        from referencing import Registry
        from referencing.jsonschema import DRAFT202012
    except ImportError:  # jsonschema before 4.18
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            from jsonschema import RefResolver
            return Draft202012Validator(main, resolver=RefResolver.from_schema(main, store=schemas))
    registry = Registry().with_resources((uri, DRAFT202012.create_resource(s)) for uri, s in schemas.items())
    return Draft202012Validator(main, registry=registry)


def faults(schema_dir, command, exit_status, text, polls):
    if not text.endswith("\n"):
        return ["the output does not end with a line end"]
    lines = text[:-1].split("\n")
    if not polls and len(lines) != 1:
        return [f"{len(lines)} lines instead of one"]
    check = validator(schema_dir, command)
    found = []
    for number, line in enumerate(lines, 1):
        try:
            value = json.loads(line)
        except json.JSONDecodeError as error:
            found.append(f"line {number}: no JSON: {error}")
            continue
        if not isinstance(value, dict):
            found.append(f"line {number}: not an object")
            continue
        for error in check.iter_errors(value):
            found.append(f"line {number}: {error.json_path}: {error.message}")
        last = number == len(lines)
        if last == ("record" in value):
            found.append(f"line {number}: " + ("the outcome is a record" if last else "a record is expected"))
        if last and (value.get("command") != command or value.get("exit_status") != exit_status):
            found.append(f"line {number}: command {value.get('command')!r} and exit_status "
                         f"{value.get('exit_status')!r} instead of {command!r} and {exit_status}")
    return found


def main():
    schema_dir, command, exit_status, output = sys.argv[1:5]
    polls = sys.argv[5:] == ["--polls"]
    text = pathlib.Path(output).read_text(encoding="utf-8")
    found = faults(pathlib.Path(schema_dir), command, int(exit_status), text, polls)
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
