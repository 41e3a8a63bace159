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

local function new_map_environment()
  local env = { }
  for _, keyword in ipairs(map_keywords) do
    env[keyword] = function (...)
      local statement = dgn[keyword]
      if not statement then
        error("Unknown map statement: " .. keyword, 2)
      end
      return statement(current_map, ...)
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
