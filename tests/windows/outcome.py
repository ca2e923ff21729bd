"""How the Windows tests' scripts end: each failure on a line, the count, and the exit status."""


def report(failures, count):
    for failure in failures:
        print(failure)
    print(f"{count - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0
