function c_process_lua_option(key, value, mode) return key == "fuzz" end
function ch_stash_search_annotate_item(it) return "" end
chk_lua_option = chk_lua_option or {}
chk_lua_option.fuzz = function() return true end
if you then pcall(function() return you.name() end) end
if crawl then pcall(function() crawl.mpr("<red>hi</red>") end) end
