-- The level's window: the size asked for on the command line (default the design size).
function love.conf(t)
  t.window.title = "citrus-storm level"
  t.window.width = tonumber(arg[4] or "") or 1136
  t.window.height = tonumber(arg[5] or "") or 640
  t.window.vsync = 0
  t.modules.joystick = false
  t.modules.audio = false
  t.modules.sound = false
end
