persist = { kills = 3,
