persist = { kills = 3, name = "Fuzz", seen = { 1, 2 } }
