-- Fog machines: Lua markers that keep making clouds around their cell. The
-- game builds them from the marker text
--   lua_mapless:fog_machine_KIND("cloud name", size, power)
-- with KIND one of geyser (bursts at the cell), spread (a cloud that spreads
-- outwards) and brownian (a cloud that drifts about).
--
-- Each turn a machine makes, with a chance of power in 100, a cloud of its
-- kind through dgn.make_fog_cloud; the machine registers for turns when it
-- is activated. Both dungeon functions belong to the dgn module: while it
-- lacks them a machine only keeps its data.

FogMachine = { }
FogMachine.__index = FogMachine

function FogMachine.new(kind, cloud, size, power)
  local fm = { kind = kind, cloud = cloud, size = size, power = power }
  setmetatable(fm, FogMachine)
  return fm
end

function FogMachine:activate(marker, verbose)
  if dgn and dgn.register_listener then
    dgn.register_listener(dgn.dgn_event_type("turn"), marker)
  end
end

function FogMachine:event(marker, ev)
  if dgn and dgn.make_fog_cloud and math.random(100) <= self.power then
    dgn.make_fog_cloud(marker, self.kind, self.cloud, self.size)
  end
  return true
end

function FogMachine:property(marker, key)
  if key == "fog_machine" then
    return self.kind
  end
  return ""
end

function FogMachine:describe(marker)
  return "fog machine (" .. self.kind .. ", " .. self.cloud .. ", size "
         .. self.size .. ", power " .. self.power .. ")"
end

function FogMachine:write(marker, th)
  file.marshall(th, self.kind)
  file.marshall(th, self.cloud)
  file.marshall(th, self.size)
  file.marshall(th, self.power)
end

function FogMachine.read(marker, th)
  local kind = file.unmarshall_string(th)
  local cloud = file.unmarshall_string(th)
  local size = file.unmarshall_number(th)
  local power = file.unmarshall_number(th)
  return FogMachine.new(kind, cloud, size, power)
end

dlua_register_marker_kind("fog_machine", FogMachine.read)

function fog_machine_geyser(cloud, size, power)
  return FogMachine.new("geyser", cloud, size, power)
end

function fog_machine_spread(cloud, size, power)
  return FogMachine.new("spread", cloud, size, power)
end

function fog_machine_brownian(cloud, size, power)
  return FogMachine.new("brownian", cloud, size, power)
end
