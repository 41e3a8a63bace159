pcall(load, function() return "\027" end)
