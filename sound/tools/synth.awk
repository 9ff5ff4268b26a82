# Plays an effect recipe (see docs/sound.md) and prints its samples in sox's text format.
# Usage: awk -f synth.awk <recipe>

BEGIN {
  RATE = 44100
  PI = atan2(0, -1)
  BLOCK = 32  # samples between two looks at a glide or an envelope
  seed = 20011

  # A material is the noise of the contact, then each mode as ratio:strength:share of the ring.
  MATERIAL["wood"] = "0.6 1:1:1 1.58:.8:.8 2.31:.7:.65 3.17:.55:.5 4.4:.45:.4 6.1:.3:.3 8.7:.2:.2"
  MATERIAL["metal"] = "0.7 1:.8:1 1.47:1:.8 2.09:.9:.9 2.56:.7:.6 3.39:.6:.5 4.23:.4:.4 5.6:.3:.3"
  MATERIAL["plastic"] = "0.8 1:1:1 1.83:.6:.7 2.9:.4:.5 4.3:.2:.3"
  MATERIAL["rubber"] = "0.3 1:1:1 1.7:.5:.6 2.6:.3:.4 3.9:.15:.3"
  MATERIAL["china"] = "0.25 1:1:1 1.72:.5:.6 2.67:.6:.6 3.9:.3:.4 5.1:.2:.25"
  MATERIAL["glass"] = "0.08 1:1:1 1.004:.4:1 2.32:.4:.5 4.25:.2:.3 6.63:.08:.15"
  MATERIAL["bell"] = "0.06 1:1:1 1.003:.6:.9 2.01:.4:.6 2.74:.5:.5 2.76:.3:.5 4.1:.2:.3 5.4:.2:.2"
  MATERIAL["chime"] = "0.01 1:1:1 1.002:.25:1 2:.12:.5 4:.14:.25 9.2:.04:.08"
  MATERIAL["tine"] = "0.05 1:1:1 2:.06:.6 6.27:.3:.2 17.5:.1:.05"
  MATERIAL["marimba"] = "0.04 1:1:1 3.98:.3:.3 9.9:.08:.1"
  MATERIAL["string"] = "0.01 1:1:1 2:.55:.7 3:.3:.5 4:.16:.35 5:.09:.25 6:.05:.2 7:.03:.15"

  DEFAULTS = "pitch=1000 gain=0 ring=0.1 length=0.1 attack=0.002 release=0 q=1 rough=0 rate=50 " \
             "bright=0 times=1 over=0 curve=1 jitter=0 scatter=0 drift=1 fade=0"

  folder = ARGV[1]
  sub(/[^\/]*$/, "", folder)
  playRecipe(ARGV[1], 0, 1, 1)
  printMix()
  exit
}

function fail(message) {
  print where ": " message > "/dev/stderr"
  exit 1
}

# From -1 to 1. Not rand(), whose sequence differs from one awk to the next.
function random() {
  seed = seed * 16807 % 2147483647
  return seed / 1073741823.5 - 1
}

function amplitude(decibels) { return 10 ^ (decibels / 20) }

# A number as it stands, or the frequency of a note such as C6 or F#5.
function hertz(text,    step) {
  if (text ~ /^[0-9.]+$/) return text + 0
  if (text !~ /^[A-G]#?[0-9]$/) fail("'" text "' is neither a number nor a note")
  step = index("C D EF G A B", substr(text, 1, 1)) - 1 + (text ~ /#/)
  return 440 * 2 ^ ((step - 9) / 12 + substr(text, length(text)) - 4)
}

# The value of a glide such as 300>900>500 at a position from 0 to 1.
function glide(path, position,    points, count, leg, from) {
  count = split(path, points, ">")
  if (count == 1) return hertz(path)
  position *= count - 1
  leg = int(position)
  from = hertz(points[leg + 1])
  return from * (hertz(points[leg + 2]) / from) ^ (position - leg)
}

# The layer's envelope at a sample: a smooth attack, a hold, and a release that dies away.
function envelope(sample,    time, release, level) {
  time = sample / RATE
  release = layer["release"] ? layer["release"] : layer["length"] - layer["attack"]
  level = (layer["length"] - time) / release
  level = level > 1 ? 1 : level > 0 ? level ^ 2.5 : 0
  return time < layer["attack"] ? level * sin(PI / 2 * time / layer["attack"]) ^ 2 : level
}

# Shapes `voice` by the envelope; `rough` adds that many random swells a second.
function shapeVoice(count,    start, i, level, goal, slope, swell) {
  swell = 1
  for (start = 0; start < count; start += BLOCK) {
    if (layer["rough"] && (random() + 1) / 2 < layer["rough"] * BLOCK / RATE)
      swell = 0.2 + random() ^ 2
    goal = envelope(start + BLOCK) * swell
    slope = (goal - level) / BLOCK
    for (i = start; i < start + BLOCK && i < count; i++) voice[i] *= level += slope
  }
}

# Fills `voice` with the material's modes, set ringing by the pulses in `push`.
function resonate(material, pitch, count,    modes, last, m, mode, angle, decay, a, b, gain, i,
                  y, y1, y2, end) {
  if (!(material in MATERIAL)) fail("unknown material '" material "'")
  last = split(MATERIAL[material], modes, " ")
  for (m = 2; m <= last; m++) {
    split(modes[m], mode, ":")
    angle = 2 * PI * pitch * mode[1] / RATE
    if (angle > 0.7 * PI) continue
    decay = 0.001 ^ (1 / (layer["ring"] * mode[3] * RATE))
    a = 2 * decay * cos(angle)
    b = decay * decay
    gain = mode[2] * sin(angle) * (m % 2 ? -1 : 1)
    end = count - layer["ring"] * (1 - mode[3]) * RATE
    y1 = y2 = 0
    for (i = 0; i < end; i++) {
      y = a * y1 - b * y2
      if (i in push) y += gain * push[i]
      voice[i] += y
      y2 = y1
      y1 = y
    }
  }
}

# One blow on a material.
function strike(material, transpose,    count, pitch, contact, follow, smooth, i) {
  count = int(layer["ring"] * RATE)
  pitch = hertz(layer["pitch"]) * transpose
  push[0] = 1
  resonate(material, pitch, count)
  # Low things are soft things: the contact's noise is as dull as the pitch is low.
  follow = 1 - exp(-2 * PI * 4 * pitch / RATE)
  contact = 2 * MATERIAL[material] / sqrt(follow)
  for (i = 0; i < count && contact > 0.0005; i++) {
    smooth += follow * (random() - smooth)
    voice[i] += contact * smooth
    contact *= 0.994
  }
  return count
}

# A material that sticks and slips `rate` times a second: a hinge, a cork, a runner.
function creak(material, transpose,    count, at) {
  count = layer["length"] * RATE
  for (at = 0; at < count; at += RATE / glide(layer["rate"], at / count) * (1 + 0.08 * random()))
    push[int(at)] = envelope(at) * (1 + 0.4 * random())
  count = int(count + layer["ring"] * RATE)
  resonate(material, hertz(layer["pitch"]) * transpose, count)
  return count
}

# Noise through two state-variable band-pass filters in a row.
function noise(transpose,    count, i, g, scale, band, band1, low1, band2, low2) {
  count = int(layer["length"] * RATE)
  for (i = 0; i < count; i++) {
    if (i % BLOCK == 0) {
      g = PI * glide(layer["pitch"], i / count) * transpose / RATE
      g = sin(g) / cos(g)
      scale = 1 / (1 + g * (g + 1 / layer["q"]))
    }
    band = scale * (band1 + g * (random() - low1))
    band1 = 2 * band - band1
    low1 += 2 * g * band
    band = scale * (band2 + g * (band - low2))
    band2 = 2 * band - band2
    low2 += 2 * g * band
    voice[i] = band
  }
  shapeVoice(count)
  return count
}

# A sine wave; `bright` adds odd harmonics.
function tone(transpose,    count, i, step, phase, bright) {
  count = int(layer["length"] * RATE)
  bright = layer["bright"]
  for (i = 0; i < count; i++) {
    if (i % BLOCK == 0) step = 2 * PI * glide(layer["pitch"], i / count) * transpose / RATE
    phase += step
    voice[i] = sin(phase + bright * sin(2 * phase))
  }
  shapeVoice(count)
  return count
}

function peakOf(samples, count,    i, peak) {
  for (i = 0; i < count; i++)
    if (samples[i] * samples[i] > peak) peak = samples[i] * samples[i]
  return sqrt(peak)
}

# Adds one sound to the mix with its peak at `gain`.
function playSound(kind, material, time, transpose, gain,    count, start, i) {
  split("", voice)
  split("", push)
  if (kind == "strike") count = strike(material, transpose)
  else if (kind == "creak") count = creak(material, transpose)
  else if (kind == "noise") count = noise(transpose)
  else if (kind == "tone") count = tone(transpose)
  else fail("unknown kind of layer '" kind "'")
  gain /= peakOf(voice, count)
  start = int(time * RATE)
  while (mixLength < start + count) mix[mixLength++] = 0
  for (i = 0; i < count; i++) mix[start + i] += gain * voice[i]
}

function readSettings(text,    words, count, i, pair) {
  count = split(text, words, " ")
  for (i = 1; i <= count; i++) {
    if (split(words[i], pair, "=") != 2) continue
    if (!index(" " DEFAULTS, " " pair[1] "=")) fail("unknown setting '" pair[1] "'")
    layer[pair[1]] = pair[2]
  }
}

# Plays a layer's sound `times` times, or once for each pitch of a list such as C5,E5,G5.
function playLayer(kind, material, time, transpose, gain,    pitches, listed, times, n, along) {
  listed = split(layer["pitch"], pitches, ",")
  times = listed > 1 ? listed : layer["times"]
  for (n = 0; n < times; n++) {
    layer["pitch"] = pitches[n % listed + 1]
    along = times > 1 ? (n + layer["jitter"] * (random() + 1) / 2) / (times - 1) : 0
    playSound(kind, material, time + layer["over"] * along ^ layer["curve"],
              transpose * layer["drift"] ^ along * 2 ^ (layer["scatter"] * random() / 12),
              gain * amplitude(layer["fade"] * along - 4 * layer["jitter"] * (random() + 1)))
  }
}

function playRecipe(file, time, transpose, gain,    line, number, words, status) {
  while ((status = getline line < file) > 0) {
    where = file ":" ++number
    if (line ~ /^(#|level |room |$)/) continue
    if (split(line, words, " ") < 2 || words[1] !~ /^[0-9.]+$/) fail("expected a time and a kind")
    readSettings(DEFAULTS " " line)
    if (words[2] == "part")
      playRecipe(folder "parts/" words[3] ".sfx", time + words[1], transpose * layer["drift"],
                 gain * amplitude(layer["gain"]))
    else
      playLayer(words[2], words[3], time + words[1], transpose, gain * amplitude(layer["gain"]))
  }
  if (status < 0) fail("cannot read " file)
  close(file)
}

# Leaves headroom for the reverberation that follows.
function printMix(    gain, i) {
  if (!mixLength) fail("no layers")
  gain = 0.25 / peakOf(mix, mixLength)
  printf "; Sample Rate %d\n; Channels 1\n", RATE
  for (i = 0; i < mixLength; i++) printf "0 %.7f\n", gain * mix[i]
}
