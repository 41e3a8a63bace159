-- Every reading of the character, then the item and food functions with
-- odd arguments: each call either answers or raises a Lua error.
local values = { nil, 0, -1, 52, 2^40, 0/0, 'a', 'ab', '', 'Ring', {}, { {} }, true }
for name, fn in pairs(you) do
  if name ~= 'gold' then
    for _, v in ipairs(values) do pcall(fn, v, v) end
    pcall(fn)
  end
end
pcall(you.gold, 10)
local inv = item.inventory()
local floor = you.floor_items()
for name, fn in pairs(item) do
  for _, v in ipairs(values) do pcall(fn, v, v, v) end
  for _, it in ipairs(inv) do pcall(fn, it, 0) end
  for _, it in ipairs(floor) do pcall(fn, it, -1) end
end
pcall(item.pickup, { floor[1], { floor[2], 2 }, 'x' })
pcall(item.pickup, { { {}, {} }, { inv[1], 0/0 } })
for _, name in ipairs({ 'can_eat', 'rotting', 'dangerous', 'ischunk' }) do
  for _, v in ipairs(values) do pcall(food[name], v, v) end
  for _, it in ipairs(inv) do pcall(food[name], it, false) end
end
pcall(file.write, inv[1], 'x')
pcall(file.write, {}, 'x')
