-- Posts of the 10,000 stored players and of new ones, each with its own score and race results.
local counter = 0
request = function()
  counter = counter + 1
  local id = math.random(1, 20000)
  local body = "table=useTramLine&idUser=bench-" .. id .. "&name=Runner" .. id ..
               "&avatar=Null&score=" .. math.random(0, 2000000) .. "&country=DE&win=" ..
               (counter % 2) .. "&lose=0&fail=0"
  return wrk.format("POST", "/PostScoreTL.php", {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
