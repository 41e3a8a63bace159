-- Helpers for macros written in Lua, loaded into both interpreters when they
-- start. A macro is a Lua function that the game runs step by step.

macro = {}

-- The key codes of a text, one per byte, in order.
function macro.keys(text)
  local keys = {}
  for i = 1, string.len(text) do
    keys[i] = string.byte(text, i)
  end
  return keys
end

-- The key code of Ctrl with a letter: 1 for "a" or "A", up to 26.
function macro.ctrl(letter)
  local code = string.byte(string.lower(letter))
  if code < 97 or code > 122 then
    return nil
  end
  return code - 96
end

-- The user function by its name, which may be a path through tables
-- ("mymacros.dig"); nil when there is none.
function macro.find_function(name)
  local value = _G
  for part in string.gmatch(name, "[^%.]+") do
    if type(value) ~= "table" then
      return nil
    end
    value = value[part]
  end
  if type(value) == "function" then
    return value
  end
  return nil
end

-- The macro running now: a coroutine over its user function, which yields
-- (coroutine.yield()) after each step it wants to take as a turn.
macro.current = nil

-- The game's macro step. Given a name, starts that user function as the
-- current macro; given nil, runs the current macro's next step. Answers
-- whether the macro goes on; a macro that fails stops with its error.
function c_macro(name)
  if name ~= nil then
    local fn = macro.find_function(name)
    if not fn then
      macro.current = nil
      error("no function named " .. tostring(name), 0)
    end
    macro.current = coroutine.create(fn)
  end
  local running = macro.current
  if not running then
    return false
  end
  local ok, err = coroutine.resume(running)
  if not ok then
    macro.current = nil
    error(err, 0)
  end
  if coroutine.status(running) == "dead" then
    macro.current = nil
    return false
  end
  return true
end
