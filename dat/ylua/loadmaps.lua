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
  "des/builder/trowel.des",
  "des/builder/arena.des",

  -- Place maps of the Temple, the branches' last levels and the Orb, then
  -- the vaults and minivaults of every branch.
  "des/branches/temple.des",
  "des/branches/rune_lairs.des",
  "des/branches/rune_vaults.des",
  "des/branches/rune_hells.des",
  "des/branches/vestibule.des",
  "des/branches/blade_hall.des",
  "des/branches/zot_orb.des",
  "des/variable/mini_dungeon_early.des",
  "des/variable/mini_dungeon_late.des",
  "des/variable/labyrinth_gates.des",
  "des/variable/mini_dungeon_more.des",
  "des/variable/mini_dungeon_rooms.des",
  "des/variable/vaults_dungeon.des",
  "des/variable/vaults_dungeon_more.des",
  "des/variable/vaults_branches.des",
  "des/variable/vaults_hells.des",
}

for _, file in ipairs(map_files) do
  dgn.load_des_file(file)
end
