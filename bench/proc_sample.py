"""What the kernel counts for a running process: CPU time to the nanosecond,
wake-ups per thread, peak resident memory."""
import os


def _tasks(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return []


def _read(path):
    try:
        with open(path) as f:
            return f.read()
    except (FileNotFoundError, ProcessLookupError):
        return ""


def cpu_ns(pid):
    """CPU time of the live threads, in nanoseconds (schedstat's first field)."""
    total = 0
    for tid in _tasks(pid):
        fields = _read(f"/proc/{pid}/task/{tid}/schedstat").split()
        if fields:
            total += int(fields[0])
    return total


def cpu_ticks(pid):
    """utime + stime of the whole process, dead threads included, in clock ticks."""
    text = _read(f"/proc/{pid}/stat")
    fields = text[text.rfind(")") + 2:].split()
    return int(fields[11]) + int(fields[12])


def threads(pid):
    """{tid: (name, voluntary switches, involuntary switches, cpu ns)} of the live threads."""
    result = {}
    for tid in _tasks(pid):
        status = _read(f"/proc/{pid}/task/{tid}/status")
        sched = _read(f"/proc/{pid}/task/{tid}/schedstat").split()
        values = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
        if "voluntary_ctxt_switches" not in values or not sched:
            continue
        result[tid] = (values["Name"].strip(), int(values["voluntary_ctxt_switches"]),
                       int(values["nonvoluntary_ctxt_switches"]), int(sched[0]))
    return result


def peak_rss_kib(pid):
    for line in _read(f"/proc/{pid}/status").splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise ProcessLookupError(pid)
