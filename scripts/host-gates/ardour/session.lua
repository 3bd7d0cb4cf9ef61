-- Drives Ardour's own session code for the host gate, without its window:
--   ardour7-lua session.lua ACTION...
-- The actions run in order; what the checks read back is printed as "key: value" lines.
--   engine=BLOCK          start the dummy backend at 48 kHz with this period
--   create=DIR,SECONDS    a new session with a stereo and a mono track, each with the plug-in,
--                         and a take of SECONDS recorded on the stereo track (no fades)
--   open=DIR              open a saved session
--   describe              what Ardour sees of the plug-in on both tracks
--   set=CHAZI,SHANGTOU    both parameters, in their own units, taken by the plug-in
--   ramp=PARAMETER        automate it from 0 to 100 across the take
--   export=FILE           render the take's range to a 32-bit float WAV file
--   save                  save the session
--   savepreset=NAME       save the plug-in's state as a user preset of Ardour's own
--   loadpreset=NAME       load the preset of that name (a user preset or a file in Ardour's
--                         preset folders)
-- The plug-in is the VST3 whose module lies under TUNDRA_PLUGIN_DIR; a session that loaded any
-- other copy (one installed on the machine, say) fails.

local plugin_dir = assert(os.getenv("TUNDRA_PLUGIN_DIR"), "TUNDRA_PLUGIN_DIR is not set")
local float_export = "a1f2d8a0-5c0d-4b5e-9a39-7f1e0d7a3c11" -- the preset the gate writes
local parameters = { chazi = 0, shangtou = 1 }

local function say(key, value) print(key .. ": " .. tostring(value)) end

local function our_info()
  for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.type == ARDOUR.PluginType.VST3 and info.path:sub(1, #plugin_dir) == plugin_dir then
      return info
    end
  end
  error("Ardour lists no VST3 under " .. plugin_dir)
end

local function track(name)
  local route = Session:route_by_name(name)
  assert(not route:isnil(), "no track " .. name)
  return route:to_track()
end

-- The plug-in on a track: the first processor that is a plug-in insert, checked to be ours.
local function insert_on(name)
  local proc = track(name):nth_plugin(0)
  assert(not proc:isnil(), "no plug-in on track " .. name)
  local path = proc:to_insert():plugin(0):get_info().path
  assert(path:sub(1, #plugin_dir) == plugin_dir, "track " .. name .. " loaded " .. path)
  return proc:to_insert()
end

local function take_range()
  for region in track("stereo"):playlist():region_list():iter() do
    local start = region:position():samples()
    return start, start + region:length():samples()
  end
  error("no take on the stereo track")
end

local actions = {}

function actions.engine(block)
  assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy backend")
  assert(AudioEngine:set_sample_rate(48000) == 0, "rate 48000 refused")
  assert(AudioEngine:set_buffer_size(tonumber(block)) == 0, "period " .. block .. " refused")
  assert(AudioEngine:start(false) == 0, "the engine did not start")
end

function actions.create(request)
  local dir, seconds = request:match("^(.*),([%d.]+)$")
  assert(create_session(dir, dir:match("[^/]+$"), 48000), "could not create " .. dir)
  local info = our_info()
  for _, channels in ipairs({ 2, 1 }) do
    local name = channels == 2 and "stereo" or "mono"
    local new = Session:new_audio_track(channels, channels, nil, 1, name,
      ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    local proc = ARDOUR.LuaAPI.new_plugin(Session, info.unique_id, ARDOUR.PluginType.VST3, "")
    assert(not proc:isnil(), "Ardour could not make the plug-in")
    new:front():add_processor_by_index(proc, 0, nil, true)
  end
  -- The take: silence from the dummy backend, replaced on disk by the test signal afterwards.
  local stereo = track("stereo")
  stereo:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  Session:maybe_enable_record(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  local until_sample = tonumber(seconds) * Session:nominal_sample_rate()
  while Session:transport_sample() < until_sample do ARDOUR.LuaAPI.usleep(10000) end
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  while Session:transport_rolling() do ARDOUR.LuaAPI.usleep(10000) end
  stereo:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
  -- The control changes in a process cycle; a track saved armed would play its input, not the take.
  while stereo:rec_enable_control():get_value() ~= 0 do ARDOUR.LuaAPI.usleep(10000) end
  -- No fades of Ardour's own: a render must hold the plug-in's output alone, however late the
  -- disk reader starts under load.
  Session:cfg():set_use_transport_fades(false)
  Session:cfg():set_use_region_fades(false)
  Session:cfg():set_use_monitor_fades(false)
  -- Only the mono track's own checks want it; the renders are of the stereo track alone.
  track("mono"):set_active(false, nil)
  for region in stereo:playlist():region_list():iter() do
    local audio = region:to_audioregion()
    audio:set_fade_in_active(false)
    audio:set_fade_out_active(false)
  end
end

function actions.open(dir)
  assert(load_session(dir, dir:match("[^/]+$")), "could not open " .. dir)
end

function actions.describe()
  for _, name in ipairs({ "stereo", "mono" }) do
    local insert = insert_on(name)
    local plugin = insert:plugin(0)
    local info = plugin:get_info()
    say(name .. " path", info.path)
    say(name .. " name", plugin:name())
    say(name .. " vendor", plugin:maker())
    say(name .. " category", info.category)
    say(name .. " instances", insert:get_count())
    say(name .. " in", insert:input_streams():n_audio())
    say(name .. " out", insert:output_streams():n_audio())
    local names = {}
    for i = 0, plugin:parameter_count() - 1 do
      if plugin:parameter_is_input(i) and plugin:parameter_is_control(i) then
        names[#names + 1] = plugin:parameter_label(i)
      end
    end
    say(name .. " parameters", table.concat(names, ","))
    say(name .. " latency", insert:signal_latency())
  end
end

function actions.set(values)
  local chazi, shangtou = values:match("^([%d.]+),([%d.]+)$")
  local insert = insert_on("stereo")
  for id, value in pairs({ chazi = chazi, shangtou = shangtou }) do
    local control = insert:to_automatable():automation_control(
      Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, parameters[id]), false)
    control:set_automation_state(ARDOUR.AutoState.Off)
    ARDOUR.LuaAPI.set_plugin_insert_param(insert, parameters[id], tonumber(value) / 100)
  end
  -- The plug-in takes the values in Ardour's next process cycle: wait until one has run whole.
  for _ = 1, 2 do
    local processed = AudioEngine:processed_samples()
    while AudioEngine:processed_samples() == processed do ARDOUR.LuaAPI.usleep(1000) end
  end
end

function actions.values()
  local insert = insert_on("stereo")
  for id, index in pairs(parameters) do
    say(id, ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, false) * 100)
  end
end

function actions.ramp(id)
  local insert = insert_on("stereo")
  local al, cl = ARDOUR.LuaAPI.plugin_automation(insert, parameters[id])
  assert(not al:isnil(), "no automation for " .. id)
  local first, last = take_range()
  cl:clear_list()
  cl:add(Temporal.timepos_t(first), 0, false, false)
  cl:add(Temporal.timepos_t(last), 1, false, false)
  local control = insert:to_automatable():automation_control(
    Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, parameters[id]), false)
  control:set_automation_state(ARDOUR.AutoState.Play)
end

function actions.export(file)
  local first, last = take_range()
  local export = Session:simple_export()
  export:set_folder(file:match("^(.*)/[^/]+$"))
  export:set_name(file:match("([^/]+)%.wav$"))
  export:set_range(first, last)
  assert(export:set_preset(float_export), "no export preset " .. float_export)
  assert(export:check_outputs(), "nothing to export")
  assert(export:run_export(), "the export failed")
end

local function our_plugin()
  return insert_on("stereo"):plugin(0)
end

function actions.savepreset(name)
  local saved = our_plugin():save_preset(name)
  assert(saved.valid and saved.uri ~= "", "Ardour could not save the preset " .. name)
end

function actions.loadpreset(name)
  local plugin = our_plugin()
  local preset = plugin:preset_by_label(name)
  assert(preset, "Ardour lists no preset " .. name)
  assert(plugin:load_preset(preset), "Ardour could not load the preset " .. name)
  say("loaded", name)
end

function actions.save()
  assert(Session:save_state("", false, false, false, false, false) == 0, "could not save")
end

for _, word in ipairs(arg) do
  local action, value = word:match("^([%a]+)=?(.*)$")
  assert(actions[action], "unknown action " .. word)
  actions[action](value)
end
if Session then close_session() end
