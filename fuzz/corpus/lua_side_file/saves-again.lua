count = (count or 0) + 1
function c_save(h) file.write(h, "count = " .. count .. "\n") end
