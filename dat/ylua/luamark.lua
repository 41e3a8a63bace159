-- Level markers written in Lua. A marker's behaviour is a table whose
-- methods the game calls by name through dlua_marker_method; each table
-- comes from a marker kind registered here, and a saved marker is rebuilt
-- by its kind's reader from the data that its write method stored.

-- Marker kinds by name, and the names of their readers.
local marker_kinds = { }
local kind_names = { }

-- Registers a kind: reader(marker, th) rebuilds a table from saved data.
function dlua_register_marker_kind(name, reader)
  marker_kinds[name] = reader
  kind_names[reader] = name
end

-- The function stored under a name in a marker table.
function dlua_marker_function(table, name)
  return table[name]
end

-- Calls the table's method with the table, the marker and any further
-- arguments; a missing method answers nil.
function dlua_marker_method(table, name, marker, ...)
  local method = table[name]
  if method then
    return method(table, marker, ...)
  end
end

-- Calls a saved reader with the marker and the save reader.
function dlua_marker_read(read_function, marker, th)
  return read_function(marker, th)
end

-- The name under which a reader's kind was registered, or nil.
function dlua_marker_reader_name(read_function)
  return kind_names[read_function]
end

-- The reader of a kind, or nil.
function dlua_marker_reader(name)
  return marker_kinds[name]
end

-- A printable form of a table: keys sorted, nested tables in braces.
function table_to_string(t, depth)
  depth = depth or 0
  if depth > 8 then
    return "{...}"
  end
  local keys = { }
  for k in pairs(t) do
    table.insert(keys, k)
  end
  table.sort(keys, function (a, b) return tostring(a) < tostring(b) end)
  local parts = { }
  for _, k in ipairs(keys) do
    local v = t[k]
    local text
    if type(v) == "table" then
      text = table_to_string(v, depth + 1)
    else
      text = tostring(v)
    end
    table.insert(parts, tostring(k) .. " = " .. text)
  end
  return "{" .. table.concat(parts, ", ") .. "}"
end

-- Writes a table of strings, numbers and booleans, keys sorted; read back by
-- read_flat_table.
local function write_flat_table(th, t)
  local keys = { }
  for k, v in pairs(t) do
    local kind = type(v)
    if type(k) == "string"
       and (kind == "string" or kind == "number" or kind == "boolean") then
      table.insert(keys, k)
    end
  end
  table.sort(keys)
  file.marshall(th, #keys)
  for _, k in ipairs(keys) do
    file.marshall(th, k)
    file.marshall_meta(th, t[k])
  end
end

local function read_flat_table(th)
  local t = { }
  local count = file.unmarshall_number(th)
  for i = 1, count do
    local k = file.unmarshall_string(th)
    t[k] = file.unmarshall_meta(th)
  end
  return t
end

-------------------------------------------------------------------------
-- The property marker: fixed answers to property questions ("veto_stair",
-- "dstname", "connected_exclude" ...) and an optional description of the
-- cell under the keys "desc" and "desc_long".

PropertyMarker = { }
PropertyMarker.__index = PropertyMarker

function PropertyMarker.new(props)
  local pm = { props = props or { } }
  setmetatable(pm, PropertyMarker)
  return pm
end

function PropertyMarker:property(marker, key)
  local v = self.props[key]
  if v == nil then
    return ""
  end
  return v
end

function PropertyMarker:describe(marker)
  return "property marker " .. table_to_string(self.props)
end

function PropertyMarker:feature_description(marker)
  return self.props.desc
end

function PropertyMarker:feature_description_long(marker)
  return self.props.desc_long
end

function PropertyMarker:write(marker, th)
  write_flat_table(th, self.props)
end

function PropertyMarker.read(marker, th)
  return PropertyMarker.new(read_flat_table(th))
end

dlua_register_marker_kind("property_marker", PropertyMarker.read)

-- The form level maps write: lua:props_marker { veto_stair = "veto" }
function props_marker(props)
  return PropertyMarker.new(props)
end

-------------------------------------------------------------------------
-- The counting marker: counts the dungeon events it hears and answers the
-- count as its "events_heard" property; level scripts use it to wait for a
-- number of turns or steps.

EventCounter = { }
EventCounter.__index = EventCounter

function EventCounter.new(count)
  local ec = { count = count or 0 }
  setmetatable(ec, EventCounter)
  return ec
end

function EventCounter:event(marker, ev)
  self.count = self.count + 1
  return true
end

function EventCounter:property(marker, key)
  if key == "events_heard" then
    return self.count
  end
  return ""
end

function EventCounter:describe(marker)
  return "event counter (" .. self.count .. ")"
end

function EventCounter:write(marker, th)
  file.marshall(th, self.count)
end

function EventCounter.read(marker, th)
  return EventCounter.new(file.unmarshall_number(th))
end

dlua_register_marker_kind("event_counter", EventCounter.read)

function event_counter()
  return EventCounter.new(0)
end

-------------------------------------------------------------------------
-- The portal entrance: stands on a portal feature and tells the stairs code
-- where the portal leads. Its properties:
--   dst             the level type tag of the destination ("bazaar"), which
--                   chooses the maps of the portal level
--   dstname         the destination's name ("Bazaar")
--   dstname_abbrev  its short name in the place line
--   dstext          the extension of its level file
--   dstorigin       how notes and the dump say the player got there
-- Any further key is answered as well (desc and desc_long describe the
-- cell). Level maps write it as
--   MARKER: O = lua:portal_entrance { dst = "bazaar", dstname = "Bazaar" }

-- Answers its properties and describes its cell as a property marker does.
PortalEntrance = setmetatable({ }, { __index = PropertyMarker })
PortalEntrance.__index = PortalEntrance

function PortalEntrance.new(props)
  local pe = { props = props or { } }
  if type(pe.props.dst) ~= "string" or pe.props.dst == "" then
    error("A portal entrance needs its destination tag (dst)")
  end
  setmetatable(pe, PortalEntrance)
  return pe
end

function PortalEntrance:describe(marker)
  return "portal entrance " .. table_to_string(self.props)
end

function PortalEntrance.read(marker, th)
  return PortalEntrance.new(read_flat_table(th))
end

dlua_register_marker_kind("portal_entrance", PortalEntrance.read)

function portal_entrance(props)
  return PortalEntrance.new(props)
end
