local co = coroutine.create(function(a)
  local b = coroutine.yield(a + 1)
  while b do b = coroutine.yield(b * 2) end
end)
print(coroutine.resume(co, 1))
print(coroutine.resume(co, 5))
local inf = coroutine.wrap(function() while true do end end)
pcall(inf)
setmetatable(_G, { __index = function(t, k) return k end })
local x = undefined_name .. "!"
