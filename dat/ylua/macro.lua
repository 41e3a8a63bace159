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
