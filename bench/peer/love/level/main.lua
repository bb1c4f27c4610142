-- A level of the game in the rain as a LOVE 11 program draws it: its tile layers as
-- SpriteBatches made once, then each frame its sprites in order (the oranges, boards,
-- machines, the cloud, bullets, beams and buttons) with love.graphics.draw, its labels
-- with love.graphics.print (over everything, as the game's interface is), and its
-- world stepped with love.physics, bodies made and destroyed as the game's were.
-- What to draw and step comes from a file written by level_export (the first
-- argument); its frames are played in a loop. Runs a fixed number of frames (the
-- second argument, 1140 by default) in a window of the size given by the third and
-- fourth (the design area fitted in it, as the game does), prints the mean update
-- and draw times per frame, then quits.
local DESIGN_W, DESIGN_H = 1136, 640
local DT = 1 / 60
local file = arg[2]
local frames = tonumber(arg[3] or "1140")

local level
local images, batches, frameOps = {}, {}, {}
local world, bodies = nil, {}
local texts = {}
local drawn, updateS, drawS = 0, 0, 0

local function readFile(path)
  local f = assert(io.open(path, "rb"))
  local data = f:read("*a")
  f:close()
  return data
end

local function image(path)
  local data = love.filesystem.newFileData(readFile(path), path)
  return love.graphics.newImage(love.image.newImageData(data))
end

local quads = {}
local function quad(imageIndex, qx, qy, qw, qh)
  local key = imageIndex .. ":" .. qx .. ":" .. qy .. ":" .. qw .. ":" .. qh
  local q = quads[key]
  if not q then
    local img = images[imageIndex]
    q = love.graphics.newQuad(qx, qy, qw, qh, img:getWidth(), img:getHeight())
    quads[key] = q
  end
  return q
end

local TYPES = { [0] = "static", [1] = "kinematic", [2] = "dynamic" }

local function makeBody(b)
  local id = b[1]
  if bodies[id] then bodies[id]:destroy() end
  local body = love.physics.newBody(world, b[3], b[4], TYPES[b[2]])
  body:setAngle(b[5])
  body:setLinearVelocity(b[6], b[7])
  body:setAngularVelocity(b[8])
  body:setBullet(b[9] == 1)
  for _, f in ipairs(b[10]) do
    local kind, shape = f[1], nil
    if kind == 0 then
      shape = love.physics.newCircleShape(f[10], f[11], f[9])
    elseif kind == 1 then
      shape = love.physics.newEdgeShape(f[9], f[10], f[11], f[12])
    elseif kind == 2 then
      shape = love.physics.newPolygonShape(unpack(f, 9))
    elseif kind == 3 then
      shape = love.physics.newChainShape(false, unpack(f, 9))
    end
    if shape then
      local fixture = love.physics.newFixture(body, shape, f[2])
      fixture:setFriction(f[3])
      fixture:setRestitution(f[4])
      fixture:setSensor(f[5] == 1)
      fixture:setFilterData(f[6], f[7], f[8])
    end
  end
  bodies[id] = body
end

function love.load()
  level = assert(loadstring(readFile(file)))()
  for i, path in ipairs(level.images) do images[i] = image(path) end
  -- Each tile layer once, as a static SpriteBatch.
  for i, layer in ipairs(level.layers) do
    local q = layer.quads
    local batch = love.graphics.newSpriteBatch(images[layer.image], #q / 11, "static")
    for k = 1, #q, 11 do
      batch:add(quad(q[k], q[k + 1], q[k + 2], q[k + 3], q[k + 4]), q[k + 5], q[k + 6], q[k + 7],
        q[k + 8], q[k + 9])
    end
    batches[i] = batch
  end
  -- Each frame's draws as LOVE takes them: picture, quad, place, turn, scale, tint.
  for i, ops in ipairs(level.frames) do
    local list, k = {}, 1
    while k <= #ops do
      local v = ops[k]
      if v < 0 then
        list[#list + 1] = v
        k = k + 1
      else
        local rgba = ops[k + 10]
        list[#list + 1] = images[v]
        list[#list + 1] = quad(v, ops[k + 1], ops[k + 2], ops[k + 3], ops[k + 4])
        for n = 5, 9 do list[#list + 1] = ops[k + n] end
        list[#list + 1] = rgba
        k = k + 11
      end
    end
    frameOps[i] = list
  end
  -- The labels, in the game's font: text LOVE sets with love.graphics.print.
  local fonts = {}
  for _, t in ipairs(level.texts) do
    local size = math.floor(t[3] + 0.5)
    local key = t[2] .. ":" .. size
    if not fonts[key] then
      local data = love.filesystem.newFileData(readFile(t[2]), t[2])
      fonts[key] = love.graphics.newFont(love.font.newRasterizer(data, size))
    end
    local font = fonts[key]
    texts[#texts + 1] = { text = t[1], font = font, x = t[4] - font:getWidth(t[1]) / 2,
      y = t[5] - font:getHeight() / 2, r = t[6] / 255, g = t[7] / 255, b = t[8] / 255 }
  end
  love.physics.setMeter(1)
  world = love.physics.newWorld(level.gravity[1], level.gravity[2], true)
  for _, b in ipairs(level.bodies) do makeBody(b) end
end

function love.update()
  local started = love.timer.getTime()
  local change = level.changes[drawn % #level.changes + 1]
  for _, b in ipairs(change[1]) do makeBody(b) end
  for _, id in ipairs(change[2]) do
    if bodies[id] then
      bodies[id]:destroy()
      bodies[id] = nil
    end
  end
  world:update(DT, 8, 3)
  -- What a game reads back from its world each frame: where each body went.
  for _, body in pairs(bodies) do body:getPosition(); body:getAngle() end
  world:rayCast(0, 5, DESIGN_W / 64, 5, function(_, _, _, _, _, fraction) return fraction end)
  updateS = updateS + love.timer.getTime() - started
end

local function unpackColour(rgba)
  local r = math.floor(rgba / 16777216) % 256
  local g = math.floor(rgba / 65536) % 256
  local b = math.floor(rgba / 256) % 256
  return r / 255, g / 255, b / 255, (rgba % 256) / 255
end

function love.draw()
  local started = love.timer.getTime()
  local w, h = love.graphics.getDimensions()
  local s = math.min(w / DESIGN_W, h / DESIGN_H)
  love.graphics.translate((w - DESIGN_W * s) / 2, (h - DESIGN_H * s) / 2)
  love.graphics.scale(s)
  local list = frameOps[drawn % #frameOps + 1]
  local colour = 4294967295
  local k = 1
  while k <= #list do
    local v = list[k]
    if type(v) == "number" then
      love.graphics.setColor(1, 1, 1, 1)
      colour = 4294967295
      love.graphics.draw(batches[-v])
      k = k + 1
    else
      local rgba = list[k + 7]
      if rgba ~= colour then
        love.graphics.setColor(unpackColour(rgba))
        colour = rgba
      end
      love.graphics.draw(v, list[k + 1], list[k + 2], list[k + 3], list[k + 4], list[k + 5], list[k + 6])
      k = k + 8
    end
  end
  for _, t in ipairs(texts) do
    love.graphics.setColor(t.r, t.g, t.b, 1)
    love.graphics.setFont(t.font)
    love.graphics.print(t.text, t.x, t.y)
  end
  love.graphics.setColor(1, 1, 1, 1)
  drawS = drawS + love.timer.getTime() - started
  -- CITRUS_LOVE_SHOT=FILE keeps a picture of the tenth frame, to look at.
  local shot = os.getenv("CITRUS_LOVE_SHOT")
  if shot and drawn == 10 then
    love.graphics.captureScreenshot(function(data)
      local out = assert(io.open(shot, "wb"))
      out:write(data:encode("png"):getString())
      out:close()
    end)
  end
  drawn = drawn + 1
  if drawn >= frames then
    print(string.format("frames %d update_us %.2f draw_submit_us %.2f", drawn,
      updateS / drawn * 1e6, drawS / drawn * 1e6))
    love.event.quit()
  end
end
