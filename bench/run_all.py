# make bench: every Google Benchmark program of the build (JSON), then the whole-program
# figures, printed as one table with the machine they were taken on.
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import open_big_sheet  # noqa: E402
import whole_program  # noqa: E402


def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{os.cpu_count()} CPUs (nproc), {model}"


def micro_rows(build_dir):
    bench_dir = os.path.join(build_dir, "bench")
    rows = []
    for name in sorted(os.listdir(bench_dir)):
        path = os.path.join(bench_dir, name)
        if not name.endswith("_bench") or not os.access(path, os.X_OK):
            continue
        out = subprocess.run([path, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # Byte counters are the median of every iteration's count (see the benchmarks).
        for b in json.loads(out.stdout)["benchmarks"]:
            unit = b.get("time_unit", "ns")
            extra = []
            if "per_task" in b:
                extra.append(f"{b['per_task'] * 1e9:.0f} ns/task")
            if "bytes" in b:
                extra.append(f"{b['bytes']:.0f} bytes")
            rows.append(f"  {name[:-6] + ': ' + b['name']:<58}{b['real_time']:>12.0f} {unit:<3}"
                        f"  {', '.join(extra)}")
    return rows


def wezcalc_memory_rows(build_dir):
    """wezcalc's memory on long sheets, from its own script where there is one."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wezcalc_memory.py")
    if not os.path.exists(script):
        return []
    out = subprocess.run([sys.executable, script, build_dir], stdout=subprocess.PIPE, text=True)
    return [""] + out.stdout.splitlines()


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    lines = [f"WEZA benchmarks on {machine()}", ""]
    lines.append("micro-benchmarks (Google Benchmark, time per iteration)")
    lines += micro_rows(build_dir)
    lines.append("")
    lines += whole_program.run(build_dir)
    lines.append("")
    lines += open_big_sheet.run(build_dir)
    lines += wezcalc_memory_rows(build_dir)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
