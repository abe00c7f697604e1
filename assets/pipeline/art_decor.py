"""placeholder"""


def tasks(env, _previous):
    return []
