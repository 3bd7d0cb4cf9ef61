-- Loads the plug-in's presets in Ardour's own session code, without its window, for the preset gate:
--   ardour7-lua presets.lua SESSION-DIR LABEL...
-- For each LABEL, on a track with the plug-in: finds it in the plug-in's preset list, the one
-- Ardour's preset menu shows, and prints "preset: LABEL factory" or "preset: LABEL user" (a file
-- in a folder of factory presets, or in the user's own); then loads it as the menu does and prints
-- "LABEL: CHAZI SHANGTOU", the parameters it then reads, in their own units.

local plugin_dir = assert(os.getenv("TUNDRA_PLUGIN_DIR"), "TUNDRA_PLUGIN_DIR is not set")
local dir = assert(arg[1], "no session folder")

local function our_info()
  for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.type == ARDOUR.PluginType.VST3 and info.path:sub(1, #plugin_dir) == plugin_dir then
      return info
    end
  end
  error("Ardour lists no VST3 under " .. plugin_dir)
end

assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy backend")
assert(AudioEngine:set_sample_rate(48000) == 0, "rate 48000 refused")
assert(AudioEngine:start(false) == 0, "the engine did not start")
assert(create_session(dir, dir:match("[^/]+$"), 48000), "could not create " .. dir)

local info = our_info()
local new = Session:new_audio_track(2, 2, nil, 1, "voice", ARDOUR.PresentationInfo.max_order,
  ARDOUR.TrackMode.Normal, true)
local proc = ARDOUR.LuaAPI.new_plugin(Session, info.unique_id, ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "Ardour could not make the plug-in")
new:front():add_processor_by_index(proc, 0, nil, true)
local insert = proc:to_insert()
local plugin = insert:plugin(0)

for i = 2, #arg do
  local preset = plugin:preset_by_label(arg[i])
  assert(preset and preset.valid, "Ardour has no preset " .. arg[i])
  print("preset: " .. arg[i] .. (preset.user and " user" or " factory"))
  assert(plugin:load_preset(preset), "Ardour could not load " .. arg[i])
  local chazi = ARDOUR.LuaAPI.get_plugin_insert_param(insert, 0, false) * 100
  local shangtou = ARDOUR.LuaAPI.get_plugin_insert_param(insert, 1, false) * 100
  print(string.format("%s: %.1f %.1f", arg[i], chazi, shangtou))
  io.stdout:flush()
end
close_session()
