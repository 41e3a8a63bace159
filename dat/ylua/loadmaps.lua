-- The level-map description files the game reads at start-up, in order.
-- Each is looked up in the data directories and read through its cache.

local map_files = {
  -- Maps the level builder asks for by name or tag.
  "des/builder/layout.des",
  "des/builder/entry.des",
  "des/builder/branch_entry.des",
  "des/builder/portal_entry.des",
  "des/builder/bazaar.des",
  "des/builder/pan.des",
  "des/builder/pan_lords.des",
  "des/builder/shoals.des",
  "des/builder/labyrinth.des",
  "des/builder/special_room.des",
}

for _, file in ipairs(map_files) do
  dgn.load_des_file(file)
end
