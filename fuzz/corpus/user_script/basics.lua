local t = {}
for i = 1, 100 do t[i] = string.rep("ab", i % 7) end
table.sort(t)
local s = table.concat(t, ",")
assert(#s > 0)
print(string.format("%5.2f %d %s", math.pi, 42, "x"))
return s:gsub("a", "b")
