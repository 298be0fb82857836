# (filled in by the command-line companion work)
