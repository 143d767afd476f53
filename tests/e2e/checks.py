# What the clients in these tests share: a failure told in one line, and a wait for the
# program that gives up after a bound.
import sys
import time


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def poll(condition, what, bound):
    """Returns the condition's first true value; fails with what after bound seconds."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            fail(what)
        time.sleep(0.01)
