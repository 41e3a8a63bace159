-- Support functions of the dungeon interpreter that the game calls by name
-- while it reads level maps and builds levels.

-- The environment of a map given by hand (tests, level scripts); nil
-- otherwise. A map made current by dgn_set_map takes precedence.
dgn_map_environment = nil

-- The map that the statements of a level map act on, set by dgn_set_map.
local current_map = nil

-- The statement names that the generated lines of a level map call; each
-- calls the dgn function of the same name with the current map first.
local map_keywords = {
  "name", "depth", "place", "orient", "welcome", "chance", "weight", "tags",
  "tags_remove", "lflags", "bflags", "lfloorcol", "lrockcol", "lfloortile",
  "lrocktile", "shuffle", "shuffle_remove", "subst", "subst_remove", "nsubst",
  "colour", "ftile", "rtile", "item", "mons", "kfeat", "kitem", "kmons",
  "kmask", "marker", "lua_marker", "map", "mapsize", "gly_point",
  "gly_points", "original_map",
}

-- One environment per map name while the level-map files are read, so that
-- a map's prelude and main chunk share their globals; nameless maps get a
-- fresh one each time.
local map_environments = { }

-- The arguments as a table that knows their count, nils included.
local function packed(...)
  return { n = select("#", ...), ... }
end

local function new_map_environment()
  local env = { }
  for _, keyword in ipairs(map_keywords) do
    env[keyword] = function (...)
      local statement = dgn[keyword]
      if not statement then
        error("Unknown map statement: " .. keyword, 2)
      end
      -- A statement's error is raised again at the map's own line, so
      -- that the author is shown where in the map file it went wrong.
      -- Called through pcall, the statement's message carries no place,
      -- and an argument error cannot tell the statement's name: it is
      -- put in.
      local results = packed(pcall(statement, current_map, ...))
      if not results[1] then
        local message = results[2]
        if type(message) == "string" then
          message = string.gsub(message, "^(bad argument #%d+ to )'%?'",
                                "%1'" .. keyword .. "'", 1)
        end
        error(message, 2)
      end
      return unpack(results, 2, results.n)
    end
  end
  setmetatable(env, { __index = _G })
  return env
end

local function current_environment()
  if not current_map then
    return dgn_map_environment
  end
  local name = dgn.name and dgn.name(current_map)
  if not name or name == "" then
    return new_map_environment()
  end
  local env = map_environments[name]
  if not env then
    env = new_map_environment()
    map_environments[name] = env
  end
  return env
end

-- dgn_set_map(map) makes the map current; dgn_set_map() makes none current.
function dgn_set_map(map)
  current_map = map
end

-- The map made current by dgn_set_map, or nil.
function dgn_current_map()
  return current_map
end

-- Forgets the environments kept while the level-map files were read.
function dgn_flush_map_environments()
  map_environments = { }
end

local function run_in_environment(chunk, env)
  if env then
    setfenv(chunk, env)
  end
  return chunk()
end

-- dgn_run_map(prelude, main) runs the two chunks of a map, skipping nil,
-- prelude first, in the current map's environment; it returns nothing.
-- dgn_run_map(chunk) runs one chunk (a validate chunk, a marker's
-- function) in that environment and returns its one result.
function dgn_run_map(...)
  local env = current_environment()
  if select("#", ...) == 1 then
    local chunk = ...
    return run_in_environment(chunk, env)
  end
  local prelude, main = ...
  if prelude then
    run_in_environment(prelude, env)
  end
  if main then
    run_in_environment(main, env)
  end
end

-------------------------------------------------------------------------
-- Values that level scripts keep for the rest of the game. A script stores
-- them in the table dgn_persist (dgn_persist.seen_shrine = true); the game
-- writes the table into the save through dgn_save_data and reads it back
-- with dgn_load_data. Only values are kept: numbers, strings, booleans,
-- tables of those, and functions that a global name of the game's own
-- scripts holds, which are saved by that name.

dgn_persist = { }

-- The format of what dgn_save_data writes; dgn_load_data refuses others.
local PERSIST_VERSION = 1
-- Tables nest at most this deep, so a damaged save cannot exhaust the stack.
local PERSIST_MAX_DEPTH = 32
-- The file module reads strings of fewer than 1000 bytes; longer ones are
-- written in pieces.
local PERSIST_PIECE = 900
-- No saved count is trusted beyond this.
local PERSIST_MAX_COUNT = 1000000

-- The name of a global that holds the function, or nil.
local function global_name_of(fn)
  for k, v in pairs(_G) do
    if v == fn and type(k) == "string" then
      return k
    end
  end
  return nil
end

-- A copy of the value holding only what can be kept; each thing left out
-- is described in problems. The save record after item 76 of the player
-- tag has no length of its own, so what is written must always be whole:
-- leaving things out keeps it whole where an error half-way would not.
local function keepable(value, depth, seen, problems)
  local kind = type(value)
  if kind == "nil" or kind == "number" or kind == "string"
     or kind == "boolean" then
    return value
  end
  if kind == "function" then
    if global_name_of(value) then
      return value
    end
    table.insert(problems, "a function without a global name")
    return nil
  end
  if kind ~= "table" then
    table.insert(problems, "a " .. kind)
    return nil
  end
  if seen[value] then
    table.insert(problems, "a table that holds itself")
    return nil
  end
  if depth >= PERSIST_MAX_DEPTH then
    table.insert(problems, "tables nested too deeply")
    return nil
  end
  seen[value] = true
  local copy = { }
  for k, v in pairs(value) do
    local kk = type(k)
    if kk == "table" or kk == "function" or kk == "userdata" or kk == "thread" then
      table.insert(problems, "a key that is a " .. kk)
    else
      copy[k] = keepable(v, depth + 1, seen, problems)
    end
  end
  seen[value] = nil
  return copy
end

-- Each value starts with a one-letter kind. Strings and numbers go as text
-- so that reading gives back exactly the value written: the file module
-- would turn a numeric string into a number and round a fraction.
local function write_persistent(th, value)
  local kind = type(value)
  if kind == "nil" then
    file.marshall(th, "x")
  elseif kind == "boolean" then
    file.marshall(th, value and "T" or "F")
  elseif kind == "number" then
    file.marshall(th, "n")
    file.marshall(th, "=" .. string.format("%.17g", value))
  elseif kind == "string" then
    file.marshall(th, "s")
    local pieces = math.ceil(#value / PERSIST_PIECE)
    file.marshall(th, pieces)
    for i = 1, pieces do
      local first = (i - 1) * PERSIST_PIECE + 1
      file.marshall(th, "=" .. string.sub(value, first, first + PERSIST_PIECE - 1))
    end
  elseif kind == "function" then
    file.marshall(th, "f")
    file.marshall(th, value)
  else
    local keys = { }
    for k in pairs(value) do
      table.insert(keys, k)
    end
    -- Sorted keys make the same table write the same bytes every time.
    table.sort(keys, function (a, b)
      if type(a) ~= type(b) then
        return type(a) < type(b)
      end
      if type(a) == "boolean" then
        return (not a) and b
      end
      return a < b
    end)
    file.marshall(th, "t")
    file.marshall(th, #keys)
    for _, k in ipairs(keys) do
      write_persistent(th, k)
      write_persistent(th, value[k])
    end
  end
end

local function read_text(th)
  local text = file.unmarshall_string(th)
  if string.sub(text, 1, 1) ~= "=" then
    error("Damaged persistent data")
  end
  return string.sub(text, 2)
end

local function read_count(th)
  local count = file.unmarshall_number(th)
  if count < 0 or count > PERSIST_MAX_COUNT then
    error("Damaged persistent data")
  end
  return count
end

local function read_persistent(th, depth)
  local kind = file.unmarshall_string(th)
  if kind == "x" then
    return nil
  elseif kind == "T" then
    return true
  elseif kind == "F" then
    return false
  elseif kind == "n" then
    local n = tonumber(read_text(th))
    if n == nil then
      error("Damaged persistent data")
    end
    return n
  elseif kind == "s" then
    local pieces = { }
    for i = 1, read_count(th) do
      pieces[i] = read_text(th)
    end
    return table.concat(pieces)
  elseif kind == "f" then
    return file.unmarshall_fn(th)
  elseif kind == "t" then
    if depth >= PERSIST_MAX_DEPTH then
      error("Damaged persistent data")
    end
    local t = { }
    for i = 1, read_count(th) do
      local k = read_persistent(th, depth + 1)
      local v = read_persistent(th, depth + 1)
      if k ~= nil then
        t[k] = v
      end
    end
    return t
  end
  error("Damaged persistent data")
end

-- Called by the game with the save writer. What cannot be kept is left
-- out and then reported as an error, after a whole record is written.
function dgn_save_data(th)
  if type(dgn_persist) ~= "table" then
    dgn_persist = { }
  end
  local problems = { }
  local kept = keepable(dgn_persist, 0, { }, problems)
  file.marshall(th, PERSIST_VERSION)
  write_persistent(th, kept)
  if #problems > 0 then
    error("dgn_persist cannot keep " .. problems[1])
  end
end

-- Called by the game with the save reader; reads exactly what
-- dgn_save_data wrote. The table is replaced only once all of it is read.
function dgn_load_data(th)
  if file.unmarshall_number(th) ~= PERSIST_VERSION then
    error("Unknown persistent data version")
  end
  local t = read_persistent(th, 0)
  if type(t) ~= "table" then
    error("Damaged persistent data")
  end
  dgn_persist = t
end

-------------------------------------------------------------------------
-- Small functions for map authors.

-- A random number from 0 to n - 1, from the game's generator.
function dgn_random2(n)
  if n <= 1 then
    return 0
  end
  return yorel.random2(n)
end

-- One of the arguments, each as likely.
function dgn_one_of(...)
  local n = select("#", ...)
  return (select(dgn_random2(n) + 1, ...))
end

-- Builds the rows of a map that fills the special room the builder has
-- just walled in. glyph(x, y, w, h) gives each cell of the w x h interior,
-- x and y counted from 0. The builder centres a map on the room's top-left
-- corner, so the rows carry blank cells above and to the left of the room
-- (blank cells are not part of a map); maps that use this must not be
-- mirrored or rotated. Without the room's corners (when the file is read)
-- the map fills the three by three cells at the room's top-left corner,
-- which every special room has.
function special_room_map(glyph)
  local w, h = 3, 3
  local level, x1, y1, x2, y2
  if dgn.get_special_room_info then
    level, x1, y1, x2, y2 = dgn.get_special_room_info()
  end
  if level then
    w = x2 - x1 + 1
    h = y2 - y1 + 1
  end
  local m = dgn_current_map()
  local blank = string.rep(" ", w - 1)
  for y = 1, h - 1 do
    dgn.map(m, blank)
  end
  for y = 0, h - 1 do
    local row = { blank }
    for x = 0, w - 1 do
      row[#row + 1] = glyph(x, y, w, h)
    end
    dgn.map(m, table.concat(row))
  end
end
