-- Small table and text helpers shared by the game's scripts and the user's,
-- loaded into both interpreters when they start.

util = {}

-- The text without white space at either end.
function util.trim(text)
  return (string.gsub(text, "^%s*(.-)%s*$", "%1"))
end

-- The pieces of a text between separators (a plain separator, not a
-- pattern); empty pieces are kept.
function util.split(text, separator)
  local pieces = {}
  local start = 1
  while true do
    local from, to = string.find(text, separator, start, true)
    if not from or separator == "" then
      table.insert(pieces, string.sub(text, start))
      return pieces
    end
    table.insert(pieces, string.sub(text, start, from - 1))
    start = to + 1
  end
end

-- True when the list holds the value.
function util.contains(list, value)
  for _, v in ipairs(list) do
    if v == value then
      return true
    end
  end
  return false
end

-- The keys of a table, sorted when they are all strings or all numbers.
function util.keys(t)
  local keys = {}
  for k in pairs(t) do
    table.insert(keys, k)
  end
  pcall(table.sort, keys)
  return keys
end

-- A new list of f(v) for every element v of the list.
function util.map(f, list)
  local mapped = {}
  for i, v in ipairs(list) do
    mapped[i] = f(v)
  end
  return mapped
end
