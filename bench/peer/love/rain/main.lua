-- The comparison scene of bench/peer (PeerScene.cpp) as a LOVE 11 program: the game's
-- heaviest moment, the rain. A world of 15 bodies, bullets from a cloud (3 every quarter
-- of a second, each living 2 s: 24 alive), 150 sprites from one texture, 7 stretched
-- beams and 7 ray casts a frame. Runs a fixed number of frames (the first argument,
-- 1140 by default), prints the mean update and draw times per frame, then quits.
local PX = 64 -- pixels a metre
local DT = 1 / 60
local W, H = 1136, 640
local frames = tonumber(arg[2] or "1140")

local world
local picture
local tiles = {}
local bullets = {} -- oldest first
local clock, nextRain, cloudX, drawn = 0, 0, -150, 0
local updateS, drawS = 0, 0

local function addBody(kind, x, y, angle, shape, density, friction, restitution, group)
  local body = love.physics.newBody(world, x / PX, y / PX, kind)
  body:setAngle(angle or 0)
  local fixture = love.physics.newFixture(body, shape, density)
  fixture:setFriction(friction or 0)
  fixture:setRestitution(restitution or 0)
  if group then fixture:setGroupIndex(group) end
  return body
end

local function addBox(kind, x, y, halfW, halfH, density, friction, angle)
  local shape = love.physics.newRectangleShape(2 * halfW / PX, 2 * halfH / PX)
  return addBody(kind, x, y, angle, shape, density, friction)
end

local function addBall(x, y, radius, density, friction, restitution, group)
  return addBody("dynamic", x, y, 0, love.physics.newCircleShape(radius / PX), density, friction,
    restitution, group)
end

function love.load()
  love.physics.setMeter(1)
  world = love.physics.newWorld(0, -10, true)
  addBox("static", 568, 20, 568, 20, 0, 0.5)
  addBox("static", 300, 200, 120, 10, 0, 0.5, 0.2)
  addBox("static", 800, 260, 150, 10, 0, 0.5, -0.15)
  local ground = love.physics.newBody(world, 0, 0, "static")
  love.physics.newFixture(ground, love.physics.newChainShape(false, 0, 3, 2, 2.5, 5, 2.8, 9, 2, 12, 3.2), 0)
  for i = 0, 2 do addBall(300 + 250 * i, 100, 38, 1, 0.5, 0, -2) end
  for i = 0, 7 do addBox("dynamic", 200 + 100 * i, 400, 30, 30, 1, 1) end

  -- One 256 x 256 picture cut into 16 tiles of 64 x 64, as PeerScene makes it.
  local pixels = love.image.newImageData(256, 256)
  pixels:mapPixel(function(x, y) return (x % 64) / 64, (y % 64) / 64, 0.5, 1 end)
  picture = love.graphics.newImage(pixels)
  for i = 0, 15 do
    tiles[i] = love.graphics.newQuad(64 * (i % 4), 64 * math.floor(i / 4), 64, 64, 256, 256)
  end
end

local function rain()
  while clock >= nextRain do
    for k = -1, 1 do
      local b = addBall(cloudX + 80 * k, 530, 6, 0.1, 0, 0.9, -1)
      table.insert(bullets, { body = b, born = clock })
    end
    nextRain = nextRain + 0.25
  end
  while bullets[1] and clock - bullets[1].born >= 2 do
    table.remove(bullets, 1).body:destroy()
  end
end

function love.update()
  local started = love.timer.getTime()
  rain()
  if clock > 4 then cloudX = cloudX + 1.4 * W / 15 * DT end
  world:update(DT, 8, 3)
  for row = 0, 6 do
    local y = (100 + 60 * row) / PX
    world:rayCast(1, y, W / PX, y, function(_, _, _, _, _, fraction) return fraction end)
  end
  clock = clock + DT
  updateS = updateS + love.timer.getTime() - started
end

function love.draw()
  local started = love.timer.getTime()
  for i = 0, 149 do
    love.graphics.draw(picture, tiles[i % 16], (i * 37) % W, (i * 53) % H, (i % 7) * 0.3, 1, 1, 32, 32)
  end
  for _, bullet in ipairs(bullets) do
    local x, y = bullet.body:getPosition()
    love.graphics.draw(picture, tiles[3], x * PX, H - y * PX, 0, 0.2, 0.2, 32, 32)
  end
  for row = 0, 6 do
    love.graphics.draw(picture, tiles[5], W / 2, 100 + 60 * row, 0, 17, 0.2, 32, 32)
  end
  drawS = drawS + love.timer.getTime() - started
  drawn = drawn + 1
  if drawn >= frames then
    print(string.format("frames %d update_us %.2f draw_submit_us %.2f bullets %d", drawn,
      updateS / drawn * 1e6, drawS / drawn * 1e6, #bullets))
    love.event.quit()
  end
end
