-- The level-map description files the game reads at start-up, in order.
-- Each is looked up in the data directories and read through its cache.

local map_files = {
}

for _, file in ipairs(map_files) do
  dgn.load_des_file(file)
end
