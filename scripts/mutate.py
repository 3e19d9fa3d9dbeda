# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Mutation testing of Tallimere's window-free sources: see scripts/mutate.

Each mutant changes one point of one source: a relational operator swapped at its boundary
(< and <=, > and >=, == and !=), an arithmetic operator swapped (+ and -, * and /, % to *,
++ and --, += and -=), an integer literal one off, an expression statement deleted, or the
condition of an if or while negated. A mutant is built in a copy of the tree and run through
CTest: a failing test kills it, a passing suite lets it survive, a build error leaves it not
compiled (a static_assert that fails counts as a kill).
"""

import argparse
import dataclasses
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The sources mutated: the feature logic and the command line, not the window.
SOURCE_ROOT = "src/"
SOURCE_SUFFIXES = (".cpp", ".h")
EXCLUDED_PREFIXES = ("src/window/",)

PUNCTUATORS = sorted(
    """>>= <<= <=> ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .*
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < >""".split(),
    key=len,
    reverse=True,
)
RELATIONAL = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*", "%": "*", "+=": "-=", "-=": "+="}
INCREMENT = {"++": "--", "--": "++"}
INTEGER = re.compile(r"(0[xX][0-9a-fA-F']+|[0-9][0-9']*)([uUlL]*)$")
# Words that start a declaration or a statement that is not a plain expression.
NOT_EXPRESSION = {
    "auto", "bool", "break", "case", "catch", "char", "class", "const", "consteval",
    "constexpr", "constinit", "continue", "default", "do", "double", "else", "enum",
    "explicit", "extern", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "namespace", "private", "protected", "public", "return", "short", "signed", "static",
    "static_assert", "struct", "switch", "template", "thread_local", "throw", "try",
    "typedef", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "while",
}
# Words before an opening brace that make it a block of statements.
BLOCK_OPENERS = {")", "else", "do", "try", "const", "noexcept", "override", "mutable"}
# ... and those that do inside a block of statements (a nested scope).
NESTED_BLOCK_OPENERS = {";", "{", "}", ":"}


@dataclasses.dataclass
class Token:
    kind: str  # "word", "number", "string", "punct"
    text: str
    start: int
    end: int


@dataclasses.dataclass
class Mutant:
    path: str
    line: int
    operator: str
    start: int
    end: int
    replacement: str

    def describe(self, source):
        before = source[self.start:self.end]
        after = self.replacement if self.replacement else "(deleted)"
        return f"{self.path}:{self.line} {self.operator}: {shorten(before)} -> {shorten(after)}"


def shorten(text, limit=60):
    text = " ".join(text.split())
    return text if len(text) <= limit else text[: limit - 3] + "..."


def tokenize(source):
    """The tokens of a C++ source, without comments, preprocessor lines and whitespace."""
    tokens = []
    pos = 0
    length = len(source)
    line_start = True
    while pos < length:
        char = source[pos]
        if char == "\n":
            line_start = True
            pos += 1
            continue
        if char in " \t\r\f\v":
            pos += 1
            continue
        if line_start and char == "#":
            # A preprocessor line, with its continuations.
            while pos < length and source[pos] != "\n":
                pos += 2 if source.startswith("\\\n", pos) else 1
            continue
        line_start = False
        if source.startswith("//", pos):
            end = source.find("\n", pos)
            pos = length if end < 0 else end
            continue
        if source.startswith("/*", pos):
            end = source.find("*/", pos + 2)
            pos = length if end < 0 else end + 2
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', source[pos:pos + 24])
        if raw:
            end = source.find(")" + raw.group(1) + '"', pos + raw.end())
            end = length if end < 0 else end + len(raw.group(1)) + 2
            tokens.append(Token("string", source[pos:end], pos, end))
            pos = end
            continue
        quoted = re.match(r"(?:u8|u|U|L)?([\"'])", source[pos:pos + 3])
        if quoted:
            quote = quoted.group(1)
            end = pos + quoted.end()
            while end < length and source[end] != quote and source[end] != "\n":
                end += 2 if source[end] == "\\" else 1
            end = min(end + 1, length)
            tokens.append(Token("string", source[pos:end], pos, end))
            pos = end
            continue
        if char.isdigit() or (char == "." and source[pos + 1:pos + 2].isdigit()):
            end = pos + 1
            while end < length:
                if source[end] in "eEpP" and source[end + 1:end + 2] in ("+", "-"):
                    end += 2
                elif source[end].isalnum() or source[end] in "_.'":
                    end += 1
                else:
                    break
            tokens.append(Token("number", source[pos:end], pos, end))
            pos = end
            continue
        if char.isalpha() or char == "_":
            end = pos + 1
            while end < length and (source[end].isalnum() or source[end] == "_"):
                end += 1
            tokens.append(Token("word", source[pos:end], pos, end))
            pos = end
            continue
        for punct in PUNCTUATORS:
            if source.startswith(punct, pos):
                tokens.append(Token("punct", punct, pos, pos + len(punct)))
                pos += len(punct)
                break
        else:
            tokens.append(Token("punct", char, pos, pos + 1))
            pos += 1
    return tokens


def matching(tokens, index):
    """The index of the bracket that closes the one at tokens[index]."""
    opener = tokens[index].text
    closer = {"(": ")", "[": "]", "{": "}"}[opener]
    depth = 0
    for other in range(index, len(tokens)):
        if tokens[other].text == opener:
            depth += 1
        elif tokens[other].text == closer:
            depth -= 1
            if depth == 0:
                return other
    return None


def spaced(source, token):
    """True for an operator written with a blank on both sides: a binary operator in this
    clang-formatted code, never a template bracket, a pointer or a unary sign."""
    return source[token.start - 1:token.start] == " " and source[token.end:token.end + 1] == " "


def is_declaration(tokens, first, last):
    """True when tokens[first:last] start like `Type name`, `ns::Type<...>& name`."""
    index = first
    if tokens[index].kind != "word":
        return False
    while True:
        index += 1
        if index < last and tokens[index].text == "<":
            depth = 0
            while index < last:
                depth += {"<": 1, ">": -1, ">>": -2}.get(tokens[index].text, 0)
                index += 1
                if depth <= 0:
                    break
        if index < last and tokens[index].text == "::" and index + 1 < last:
            index += 1
            continue
        break
    while index < last and tokens[index].text in ("*", "&", "&&", "const"):
        index += 1
    return index < last and tokens[index].kind == "word"


def find_mutants(path, source):
    tokens = tokenize(source)
    line_of = LineIndex(source)
    mutants = []

    def add(operator, start, end, replacement):
        mutants.append(Mutant(path, line_of(start), operator, start, end, replacement))

    # Tokens inside static_assert(...) are tests themselves: leave them alone.
    asserted = set()
    for index, token in enumerate(tokens):
        if token.text == "static_assert" and index + 1 < len(tokens) and tokens[index + 1].text == "(":
            close = matching(tokens, index + 1)
            asserted.update(range(index, (close or index) + 1))

    for index, token in enumerate(tokens):
        if index in asserted:
            continue
        before = tokens[index - 1] if index > 0 else None
        after = tokens[index + 1] if index + 1 < len(tokens) else None
        if token.kind == "punct" and token.text in RELATIONAL and spaced(source, token):
            add("relational", token.start, token.end, RELATIONAL[token.text])
        elif token.kind == "punct" and token.text in ARITHMETIC and spaced(source, token):
            # Text is joined with +, and "a" - "b" never compiles.
            if (before and before.kind == "string") or (after and after.kind == "string"):
                continue
            add("arithmetic", token.start, token.end, ARITHMETIC[token.text])
        elif token.kind == "punct" and token.text in INCREMENT:
            add("arithmetic", token.start, token.end, INCREMENT[token.text])
        elif token.kind == "number":
            match = INTEGER.match(token.text)
            if not match:
                continue
            digits, suffix = match.group(1).replace("'", ""), match.group(2)
            if len(digits) > 1 and digits[0] == "0" and digits[1] not in "xX":
                continue  # octal
            value = int(digits, 16 if digits[:2] in ("0x", "0X") else 10)
            add("literal", token.start, token.end, f"{value + 1}{suffix}")
            if value > 0:
                add("literal", token.start, token.end, f"{value - 1}{suffix}")
        elif token.text in ("if", "while") and after and after.text == "(":
            close = matching(tokens, index + 1)
            if close is not None:
                inner = source[tokens[index + 2].start:tokens[close - 1].end]
                add("condition", tokens[index + 1].start, tokens[close].end, f"(!({inner}))")
    mutants.extend(deletable_statements(path, source, tokens, asserted, line_of))
    return mutants


def deletable_statements(path, source, tokens, asserted, line_of):
    """Expression statements in blocks of statements: calls, assignments, increments, and
    the plain `return;`, `break;`, `continue;` and `throw` statements."""
    mutants = []
    # One entry per open brace: is it a block of statements, the bracket depth in it, and
    # where its current statement starts.
    stack = [[False, 0, 0]]
    for index, token in enumerate(tokens):
        frame = stack[-1]
        text = token.text
        if text == "{":
            previous = tokens[index - 1].text if index > 0 else ";"
            # A lambda's body is a block too, even inside the brackets of a call.
            block = previous in BLOCK_OPENERS or (
                frame[0] and frame[1] == 0 and previous in NESTED_BLOCK_OPENERS)
            stack.append([block, 0, index + 1])
            continue
        if text == "}":
            if len(stack) > 1:
                stack.pop()
            stack[-1][2] = index + 1
            continue
        if text in ("(", "["):
            frame[1] += 1
            continue
        if text in (")", "]"):
            frame[1] -= 1
            continue
        if frame[1] != 0:
            continue
        if text == ":":
            first = tokens[frame[2]] if frame[2] < index else None
            if first and (first.text in ("case", "default", "public", "private", "protected")
                          or frame[2] == index - 1):
                frame[2] = index + 1
            continue
        if text != ";":
            continue
        first_index, frame[2] = frame[2], index + 1
        if not frame[0] or first_index >= index or first_index in asserted:
            continue
        first = tokens[first_index]
        words = [t.text for t in tokens[first_index:index]]
        allowed = (words in (["return"], ["break"], ["continue"]) or first.text == "throw"
                   or first.text in ("++", "--", "*")
                   or (first.kind == "word" and first.text not in NOT_EXPRESSION
                       and not is_declaration(tokens, first_index, index)))
        if not allowed:
            continue
        mutants.append(Mutant(path, line_of(first.start), "statement", first.start,
                              token.end, ""))
    return mutants


class LineIndex:
    def __init__(self, source):
        self.starts = [0] + [m.end() for m in re.finditer("\n", source)]

    def __call__(self, offset):
        low, high = 0, len(self.starts)
        while high - low > 1:
            middle = (low + high) // 2
            if self.starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return low + 1


def sample(mutants_by_file, count, rng):
    """One mutant of each file first (in a shuffled order of files), then the rest drawn
    evenly from every mutant left, so each file is tried and large files get more."""
    files = sorted(path for path, mutants in mutants_by_file.items() if mutants)
    rng.shuffle(files)
    pools = {path: list(mutants_by_file[path]) for path in files}
    chosen = []
    for path in files[:count]:
        chosen.append(pools[path].pop(rng.randrange(len(pools[path]))))
    rest = [mutant for path in files for mutant in pools[path]]
    chosen.extend(rng.sample(rest, min(len(rest), count - len(chosen))))
    # In file order, so that consecutive mutants rebuild the same objects.
    return sorted(chosen, key=lambda m: (m.path, m.start, m.replacement))


def run(command, log, cwd=None, env=None, timeout=None):
    with open(log, "ab") as out:
        out.write(("$ " + " ".join(command) + "\n").encode())
        out.flush()
        # In a session of its own, so that a build or a suite that times out (or is
        # interrupted) ends with every compiler and test it started, not its first process only.
        with subprocess.Popen(command, cwd=cwd, env=env, stdout=out, stderr=subprocess.STDOUT,
                              start_new_session=True) as process:
            try:
                return process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                out.write(b"\n(timed out)\n")
                return None
            except BaseException:
                os.killpg(process.pid, signal.SIGKILL)
                raise


def copy_tree(repo, tree):
    listed = subprocess.run(["git", "-C", repo, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], check=True, capture_output=True).stdout
    for name in sorted(set(listed.decode().split("\0")) - {""}):
        source = os.path.join(repo, name)
        if not os.path.isfile(source) or name.startswith("build/"):
            continue
        target = os.path.join(tree, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)


def failed_tests(log):
    with open(log, encoding="utf-8", errors="replace") as text:
        lines = text.read().splitlines()
    names = [line.split(" - ", 1)[1].rsplit(" (", 1)[0].strip() for line in lines
             if re.match(r"\s+\d+ - ", line)]
    return names


# Sources and the mutants the finder must make of them (as "operator: before -> after"),
# every one and no other: what the clang-formatted spacing tells apart, what is never
# mutated (comments, texts, preprocessor lines, template brackets, static_assert, octal
# literals) and which statements may go.
SELF_TEST_CASES = [
    ("int F(int a) { return a < 2 ? a * 3 : a - 1; }",
     {"relational: < -> <=", "literal: 2 -> 3", "literal: 2 -> 1", "arithmetic: * -> /",
      "literal: 3 -> 4", "literal: 3 -> 2", "arithmetic: - -> +", "literal: 1 -> 2",
      "literal: 1 -> 0"}),
    ('#include <array>\n// a < b\n/* 7 */ std::array<int, 0> x; const char* t = "1 + 2";',
     {"literal: 0 -> 1"}),
    ("template <typename T> bool G(std::vector<T>& v) { static_assert(sizeof(T) > 1); "
     "return v.size() >= 010; }",
     {"relational: >= -> >"}),
    ("void H(int& n, Box& box) { Foo bar(n); std::string s = Q(n); box.text = s; Print(s); "
     "if (n) { return; } while (n > 0) { --n; } }",
     {"statement: box.text = s; -> (deleted)", "statement: Print(s); -> (deleted)",
      "statement: return; -> (deleted)", "statement: --n; -> (deleted)",
      "arithmetic: -- -> ++", "condition: (n) -> (!(n))", "condition: (n > 0) -> (!(n > 0))",
      "relational: > -> >=", "literal: 0 -> 1"}),
    ("struct S { int a; void f(); }; constexpr std::array<S, 1> k{{{0}}}; "
     "auto f = [](int x) { Use(x); };",
     {"literal: 1 -> 2", "literal: 1 -> 0", "literal: 0 -> 1",
      "statement: Use(x); -> (deleted)"}),
    ("void K(int c) { switch (c) { case 1: Go(); break; default: Stop(); } }",
     {"literal: 1 -> 2", "literal: 1 -> 0", "statement: Go(); -> (deleted)",
      "statement: break; -> (deleted)", "statement: Stop(); -> (deleted)"}),
]


def self_test():
    """Checks the mutant finder on SELF_TEST_CASES; returns the failures' descriptions."""
    failures = []
    for source, expected in SELF_TEST_CASES:
        found = set()
        for mutant in find_mutants("t.cpp", source):
            description = mutant.describe(source)
            found.add(description.split(" ", 1)[1])
        if found != expected:
            failures.append(f"{source}\n  missing: {sorted(expected - found)}"
                            f"\n  unexpected: {sorted(found - expected)}")
    return failures


def main():
    parser = argparse.ArgumentParser(prog="scripts/mutate", description=__doc__.split("\n")[0])
    parser.add_argument("--seed", type=int, default=1, help="the sample's seed (default 1)")
    parser.add_argument("--sample", type=int, default=150, help="how many mutants (default 150)")
    parser.add_argument("--quick", action="store_true", help="a quick try: 6 mutants")
    parser.add_argument("--only", metavar="REGEX", help="mutate only the sources whose path matches")
    parser.add_argument("--list", action="store_true", help="print the sample without building it")
    parser.add_argument("--jobs", type=int,
                        default=int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")),
                        help="build and test jobs (default CMAKE_BUILD_PARALLEL_LEVEL, else 4)")
    parser.add_argument("--timeout", type=int, default=60,
                        help="seconds a single test may take before it counts as failed (60)")
    parser.add_argument("--work", metavar="DIR",
                        help="scratch directory (default: a new one under $TMPDIR, removed at the end)")
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory and logs")
    parser.add_argument("--self-test", action="store_true",
                        help="only check the mutant finder on its own examples")
    args = parser.parse_args()
    failures = self_test()
    for failure in failures:
        print(f"mutate: the mutant finder is wrong on {failure}", file=sys.stderr)
    if failures or args.self_test:
        print(f"mutate: self-test {'failed' if failures else 'passed'}")
        return 1 if failures else 0
    count = 6 if args.quick else args.sample

    repo = os.getcwd()
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                             SOURCE_ROOT], check=True, capture_output=True).stdout.decode()
    paths = sorted(p for p in set(listed.split("\0")) if p.endswith(SOURCE_SUFFIXES)
                   and not p.startswith(EXCLUDED_PREFIXES) and os.path.isfile(p)
                   and (not args.only or re.search(args.only, p)))
    sources = {}
    mutants_by_file = {}
    for path in paths:
        with open(path, encoding="utf-8") as text:
            sources[path] = text.read()
        mutants_by_file[path] = find_mutants(path, sources[path])
    total = sum(len(m) for m in mutants_by_file.values())
    chosen = sample(mutants_by_file, count, random.Random(args.seed))
    print(f"mutate: {len(chosen)} mutants sampled (seed {args.seed}) of {total} in "
          f"{sum(1 for m in mutants_by_file.values() if m)} sources")
    if args.list:
        for number, mutant in enumerate(chosen, 1):
            print(f"[{number:3}/{len(chosen)}] {mutant.describe(sources[mutant.path])}")
        return 0

    work = args.work or tempfile.mkdtemp(prefix="tallimere-mutate-")
    tree = os.path.join(work, "tree")
    build = os.path.join(work, "build")
    logs = os.path.join(work, "logs")
    if os.path.exists(tree):
        shutil.rmtree(tree)
    os.makedirs(logs, exist_ok=True)
    print(f"mutate: working in {work}")
    copy_tree(repo, tree)
    env = dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL=str(args.jobs), QT_QPA_PLATFORM="offscreen")
    # Tests are listed when CTest runs, so a mutant that breaks a test program's start-up is
    # killed by the suite instead of failing the build.
    configure = ["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                 "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"]
    build_command = ["cmake", "--build", build]
    test_command = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--timeout",
                    str(args.timeout), "--stop-on-failure", "--output-on-failure"]

    started = time.monotonic()
    log = os.path.join(logs, "baseline.log")
    if (run(configure, log, env=env) != 0 or run(build_command, log, env=env) != 0
            or run(test_command, log, env=env) != 0):
        print(f"mutate: the unchanged tree does not build or pass its tests: see {log}",
              file=sys.stderr)
        return 1
    print(f"mutate: the unchanged tree builds and passes in {time.monotonic() - started:.0f} s")

    results = {"killed": [], "survived": [], "not compiled": []}
    try:
        for number, mutant in enumerate(chosen, 1):
            original = sources[mutant.path]
            target = os.path.join(tree, mutant.path)
            log = os.path.join(logs, f"{number:03}.log")
            with open(log, "w", encoding="utf-8") as text:
                text.write(mutant.describe(original) + "\n")
            mutated = original[:mutant.start] + mutant.replacement + original[mutant.end:]
            began = time.monotonic()
            try:
                with open(target, "w", encoding="utf-8") as text:
                    text.write(mutated)
                built = run(build_command, log, env=env, timeout=1800)
                if built != 0:
                    with open(log, encoding="utf-8", errors="replace") as text:
                        static_check = "static assertion failed" in text.read()
                    outcome = "killed" if static_check else "not compiled"
                    detail = "by a static_assert" if static_check else ""
                else:
                    tested = run(test_command, log, env=env, timeout=3600)
                    outcome = "survived" if tested == 0 else "killed"
                    failing = failed_tests(log)
                    detail = f"by {failing[0]}" if failing else ""
            finally:
                with open(target, "w", encoding="utf-8") as text:
                    text.write(original)
            results[outcome].append(mutant)
            print(f"[{number:3}/{len(chosen)}] {mutant.describe(original)}: {outcome}"
                  f"{' ' + detail if detail else ''} ({time.monotonic() - began:.0f} s)", flush=True)
    finally:
        if not args.keep and not args.work:
            shutil.rmtree(work, ignore_errors=True)

    print(f"mutate: killed {len(results['killed'])}, survived {len(results['survived'])}, "
          f"not compiled {len(results['not compiled'])} (of {len(chosen)}, seed {args.seed}, "
          f"{(time.monotonic() - started) / 60:.1f} min)")
    for mutant in results["survived"]:
        original = sources[mutant.path]
        begin = original.rfind("\n", 0, mutant.start) + 1
        end = original.find("\n", mutant.end)
        end = len(original) if end < 0 else end
        mutated = original[begin:mutant.start] + mutant.replacement + original[mutant.end:end]
        print(f"survived: {mutant.describe(original)}")
        print(f"    was: {original[begin:end].strip()}")
        print(f"    now: {mutated.strip()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
