-- The rain scene's window: the game's design size, no vertical sync, no joystick module.
function love.conf(t)
  t.window.title = "citrus-storm rain scene"
  t.window.width = 1136
  t.window.height = 640
  t.window.vsync = 0
  t.modules.joystick = false
end
