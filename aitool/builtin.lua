-- The framework every AI script runs on: cooperative threads taking turns
-- once per game frame (main first, then the frame step), frame waits, key
-- taps, the forward dash and the numpad command parser. A script may
-- redefine any of these after this chunk has run.

thread_list = {}
thread_param = {}
thread_num = 0

function create_thread(f, param)
  thread_list[thread_num] = coroutine.create(getfunc(f))
  thread_param[thread_num] = param
  thread_num = thread_num + 1
end

-- Round after round, each coroutine runs until it yields; one that ends or
-- fails gives its slot to the last one, which runs next. A failure is said
-- with the script's message and lets go of every key; the host's own
-- unwinding (not a text) passes silently.
function thread_main()
  while true do
    local i = 0
    while i < thread_num do
      local co = thread_list[i]
      local ok = coroutine.status(co) ~= "dead"
      if ok then
        local e
        ok, e = coroutine.resume(co, thread_param[i])
        if not ok and type(e) ~= "userdata" then
          print("Error:thread run error(実行時エラー): " .. tostring(e))
          key_reset()
        end
      end
      if ok then
        i = i + 1
      else
        thread_num = thread_num - 1
        thread_list[i] = thread_list[thread_num]
        thread_param[i] = thread_param[thread_num]
        thread_list[thread_num] = nil
        thread_param[thread_num] = nil
      end
    end
  end
end

function yield()
  coroutine.yield()
end

function frame_skip()
  while true do
    _yield()
    yield()
  end
end

function api_main()
  create_thread(main)
  create_thread(frame_skip)
  thread_main()
end

function wait(n)
  while 0 < n do
    yield()
    n = n - 1
  end
end

function key_event(k)
  key_on(k)
  wait(2)
  key_off(k)
  wait(2)
end

function key_event2(k1, k2)
  key_on(k1)
  key_on(k2)
  wait(2)
  key_off(k1)
  key_off(k2)
end

function dash()
  local n = 0
  while n < 30 and my_act ~= 200 do
    key_off(front)
    wait(2)
    key_on(front)
    wait(2)
    n = n + 1
  end
end

function dattack(k)
  dash()
  key_event(k)
  key_reset()
end

MOTION_TACHI = 0

function waitTachi()
  while my_act ~= MOTION_TACHI do
    yield()
  end
end

local function held(k)
  return get_key_stat(k) == 1
end

-- A diagonal: the horizontal key held gives the vertical one, the vertical
-- held gives the horizontal one, else the diagonal key anew.
local function diagonal(horizontal, vertical, both)
  if held(horizontal) then
    key_on(vertical)
  elseif held(vertical) then
    key_on(horizontal)
  else
    key_off(both)
    key_on(both)
  end
end

local function sideways(k)
  if not held(k) then
    key_reset()
    key_on(k)
  elseif held(1) or held(0) then
    key_off(1)
  else
    key_off(k)
    key_on(k)
  end
end

-- Straight down or up: a horizontal key held is let go (both with it).
local function upright(k)
  if not held(k) then
    key_reset()
    key_on(k)
  elseif held(front) or held(back) then
    key_off(front)
  else
    key_off(k)
    key_on(k)
  end
end

local function tap(k)
  key_on(k)
  wait(2)
  key_reset()
end

function command(s)
  key_reset()
  local i = 1
  while i <= string.len(s) do
    local c = string.sub(s, i, i)
    local step = true
    if string.sub(s, i + 1, i + 2) == "HJ" then
      key_reset()
      key_on(7)
      if c == "7" then
        key_on(u_back)
      elseif c == "8" then
        key_on(0)
      elseif c == "9" then
        key_on(u_front)
      else
        key_reset()
        return
      end
      wait(2)
      key_reset()
      wait(2)
      i = i + 3
      step = false
    elseif c == "5" then
      key_reset()
    elseif c == "1" then
      diagonal(back, 1, d_back)
    elseif c == "3" then
      diagonal(front, 1, d_front)
    elseif c == "7" or c == "9" then
      if string.sub(s, i + 1, i + 1) == "J" then i = i + 1 end
      if c == "7" then diagonal(back, 0, u_back) else diagonal(front, 0, u_front) end
    elseif c == "2" then
      upright(1)
    elseif c == "4" then
      sideways(back)
    elseif c == "6" then
      sideways(front)
    elseif c == "8" or c == "J" then
      if y ~= 0 then
        key_reset()
        return
      end
      if string.sub(s, i + 1, i + 1) == "J" then i = i + 1 end
      upright(0)
    elseif c == "A" then
      tap(4)
    elseif c == "B" then
      tap(5)
    elseif c == "C" then
      tap(6)
    elseif c == "E" then
      tap(ACT_E)
    elseif c == "F" then
      tap(ACT_F)
    elseif c == "D" then
      if i == 1 then
        dash()
      else
        local p = tonumber(string.sub(s, i - 1, i - 1))
        if p ~= nil and p >= 0 and p <= 9 then tap(7) end
      end
    elseif c == "H" then
      i = i + 1
      local n = string.sub(s, i, i)
      if n == "J" then
        key_event2(7, 0)
      elseif n == "A" or n == "B" or n == "C" then
        key_on(({A = 4, B = 5, C = 6})[n])
        wait(40)
        key_reset()
      else
        print("Error:command関数内のHの使い方が不正です")
        i = i - 1
      end
    elseif c == "(" then
      local close = string.find(s, ")", i + 1, true)
      if close == nil then
        key_reset()
        return
      end
      wait(tonumber(string.sub(s, i + 1, close - 1)) or 0)
      i = close
    else
      print(string.format("Error:command関数内で%d文字目が想定外の文字(%s)です", i, c))
    end
    if step then
      i = i + 1
      wait(2)
    end
  end
  key_reset()
end
