chk_startgame = chk_startgame or {}
table.insert(chk_startgame, function(new) greeted = not new end)
