-- The base of the user's scripts, loaded into the user interpreter only,
-- before the init file's Lua runs.

-- Adds a function to the list of start-of-game hooks; each is called with
-- true for a new character and false for a restored one.
function add_startgame_hook(fn)
  if type(fn) == "function" then
    table.insert(chk_startgame, fn)
  end
end

-- Adds a function to a global list of hooks of the given name, creating the
-- list when it does not exist yet.
function add_hook(list_name, fn)
  if type(fn) ~= "function" then
    return
  end
  local list = _G[list_name]
  if type(list) ~= "table" then
    list = {}
    _G[list_name] = list
  end
  table.insert(list, fn)
end
