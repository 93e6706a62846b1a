#!/bin/sh
# Runs clang-tidy, with the checks of .clang-tidy, over every source the build compiles
# (build/compile_commands.json, and build-checked's for the fuzz harnesses when that
# build is there; moc's, rcc's and the other files the builds write are left out),
# several at a time. Prints each finding once and fails when there is any.
# A source whose text, headers and checks are those of a clean run before is not checked
# again (build/tidy-clean/ remembers them, ninja's record of the build which headers).
#   scripts/tidy.sh [FILE...]     only these sources
#   TIDY_JOBS=N scripts/tidy.sh   N at a time (default: the number of processors)
set -eu
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || { echo "error: build/compile_commands.json is missing; run scripts/build.sh first" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "error: clang-tidy is missing (scripts/setup.sh installs it)" >&2; exit 2; }
exec python3 - "$@" <<'EOF'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys

root = os.getcwd()
# Each source with the build that compiles it: the normal one, or for what only the
# checked build compiles (the fuzz harnesses), that one when it is there.
entries = {}
for build in ("build-checked", "build"):
    if os.path.exists(build + "/compile_commands.json"):
        for e in json.load(open(build + "/compile_commands.json")):
            entries[e["file"]] = dict(e, build=build)
if len(sys.argv) > 1:
    files = [os.path.realpath(f) for f in sys.argv[1:]]
    missing = [f for f in files if f not in entries]
    if missing:
        sys.exit("error: not compiled by the build: " + " ".join(missing))
else:
    files = sorted(f for f in entries if f.startswith(root + "/")
                   and not f.startswith((root + "/build/", root + "/build-checked/")))
jobs = int(os.environ.get("TIDY_JOBS") or os.cpu_count())
# Our headers are reached through the layers' include folders of the build, so those
# count as ours; the members the build writes from the definition do not.
header_filter = "^%s/(app|bench|components|fuzz|mainform|tests|tools|build/layers|build-checked/layers)/" % re.escape(root)
# What a clean result rests on besides the source: the checks, the tool, the filter.
config = open(".clang-tidy", "rb").read() + subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout \
    + header_filter.encode()
clean_dir = os.path.join("build", "tidy-clean")
os.makedirs(clean_dir, exist_ok=True)


def read_deps(build):
    """What each object of `build` was compiled from, as ninja recorded it."""
    deps, current = {}, None
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if line and not line[0].isspace():
            current = deps.setdefault(line.split(":")[0], [])
        elif line.strip() and current is not None:
            current.append(line.strip())
    return deps


deps = {build: read_deps(build) for build in {e["build"] for e in entries.values()}}
digests = {}


def digest(path):
    if path not in digests:
        try:
            digests[path] = hashlib.sha256(open(path, "rb").read()).hexdigest()
        except OSError:
            digests[path] = "missing"
    return digests[path]


def source_key(entry):
    """A digest of the source, every header it reads and its command, or None."""
    args = shlex.split(entry["command"])
    obj = args[args.index("-o") + 1] if "-o" in args else None
    files = deps[entry["build"]].get(obj)
    if not files:
        return None
    h = hashlib.sha256(config + entry["command"].encode())
    for f in files:
        f = os.path.join(entry["build"], f)  # ninja names what the build wrote from there
        h.update(("%s %s\n" % (f, digest(f))).encode())
    return h.hexdigest()


def check(path):
    key = source_key(entries[path])
    mark = key and os.path.join(clean_dir, key)
    if mark and os.path.exists(mark):
        return path, 0, ""
    # The compile commands are gcc's: clang-tidy's own compiler knows some of its
    # warnings by other names.
    run = subprocess.run(["clang-tidy", "-p", entries[path]["build"], "--quiet", "--extra-arg=-Wno-unknown-warning-option",
                          "--header-filter=" + header_filter, path], capture_output=True, text=True)
    if run.returncode == 0 and mark:
        open(mark, "w").close()
    return path, run.returncode, run.stdout + run.stderr


def place(line):
    """A finding named by its place in the sources, headers of the layers' folders too."""
    line = line.replace(root + "/", "", 1)
    line = re.sub(r"^build(-checked)?/layers/mainform/mainform/", "mainform/", line)
    line = re.sub(r"^build(-checked)?/layers/([a-z]+)/\2/", r"components/\2/", line)
    return line.replace(",-warnings-as-errors]", "]")


findings, failed, silent = set(), [], []
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for path, code, output in pool.map(check, files):
        if code == 0:
            continue
        failed.append(path)
        found = [place(l) for l in output.splitlines() if re.match(r"^/\S+:\d+:\d+: (warning|error):", l)]
        findings.update(found)
        if not found:
            silent.append(output)
if not failed:
    print("tidy: %d sources clean" % len(files))
    sys.exit(0)
# A header's finding comes once from each source including it: each is listed once.
for line in sorted(findings):
    print(line)
for output in silent:  # clang-tidy failed without a finding: what it said
    print(output)
print("tidy: %d findings in %d of %d sources; clang-tidy -p build FILE shows one in full"
      % (len(findings), len(failed), len(files)))
sys.exit(1)
EOF
