while true do local s = string.rep("x", 200000) end
