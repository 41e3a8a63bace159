local ok, err = pcall(loadstring, "\027Lua")
pcall(function() return string.dump(print) end)
pcall(require, "os")
pcall(dofile, "/etc/passwd")
if io then io.write("io open") end
if os then os.exit(1) end
error("done")
