"""Reads a .sound file (docs/sound.md describes the format)."""
import re
from dataclasses import dataclass, field


@dataclass
class Layer:
    """One synthesised ingredient: a SoX generator, its effects and its envelope."""
    generator: list
    effects: list
    length: float
    at: list
    level: float = 0
    attack: float = 0.002
    decay: float = 2
    pan: float = 0


@dataclass
class Voice:
    """One instrument of the sound bank."""
    program: int = 0
    drums: int = 0
    level: int = 0
    pan: int = 0
    reverb: int = 60
    low: str = "c4"
    gate: int = 98


@dataclass
class Section:
    force: int = 100
    chords: list = field(default_factory=list)
    parts: list = field(default_factory=list)  # (voice name, bars); a bar is a list of steps


@dataclass
class Source:
    tempo: float = 120
    meter: float = 4
    trim: float = 0
    loop: float = 0
    finish: list = field(default_factory=list)
    layers: list = field(default_factory=list)
    voices: dict = field(default_factory=dict)
    sections: list = field(default_factory=list)


def settings(words):
    return dict(word.split("=") for word in words)


def read_layer(text):
    head, chain = text.split(":", 1)
    values = settings(head.split())
    at = [float(time) for time in values.pop("at", "0").split(",")]
    generator, *effects = chain.split(",")
    return Layer(generator.split(), " ".join(effects).split(), at=at,
                 **{key: float(value) for key, value in values.items()})


def read_voice(words):
    return Voice(**{key: value if key == "low" else int(value)
                    for key, value in settings(words).items()})


def statements(path):
    """Yields (first word, rest), without comments and with continuation lines joined."""
    text = re.sub(r"(^|\s)#.*", "", path.read_text(), flags=re.MULTILINE)
    for line in re.sub(r"\n\s*\|", " |", text).splitlines():
        if line.strip():
            word, rest = line.split(None, 1)
            yield word, rest


def read(path):
    source, patterns, section = Source(), {}, None

    def expand(text):
        return re.sub(r"@(\w+)", lambda match: patterns[match[1]], text)

    def bars(text):
        return [bar.split() for bar in expand(text).split("|")]

    for word, rest in statements(path):
        words = rest.split()
        try:
            if word in ("tempo", "meter", "trim", "loop"):
                setattr(source, word, float(rest))
            elif word == "finish":
                source.finish = rest.replace(",", " ").split()
            elif word == "layer":
                source.layers.append(read_layer(rest))
            elif word == "voice":
                source.voices[words[0]] = read_voice(words[1:])
            elif word == "pattern":
                patterns[words[0]] = expand(" ".join(words[1:]))
            elif word == "section":
                values = {key: int(value) for key, value in settings(words[1:]).items()}
                section = Section(**values)
                source.sections.append(section)
            elif word == "chords":
                section.chords = [chord for (chord,) in bars(rest)]
            elif word in source.voices:
                part = bars(rest)
                if len(section.chords) % len(part):
                    raise ValueError(f"{len(part)} bars against {len(section.chords)} chords")
                section.parts.append((word, part))
            else:
                raise ValueError("neither a statement nor a voice")
        except (AttributeError, KeyError, TypeError, ValueError) as error:
            raise SystemExit(f"{path}: {word} {rest}: {error!r}") from error
    return source
