-- Support functions of the dungeon interpreter that the game calls by name
-- while it builds levels.

-- The environment of the level map being placed, set by the map placement
-- code while a map's chunks run; nil between maps.
dgn_map_environment = nil

-- Runs a chunk in the environment of the map being placed (in the global
-- environment when no map is being placed) and returns its one result.
function dgn_run_map(chunk)
  if dgn_map_environment then
    setfenv(chunk, dgn_map_environment)
  end
  return chunk()
end
