// The save-data classes as the .NET game declares them, and a small program that writes save
// files with the runtime's own BinaryFormatter (fixtures for the C++ reader) and reads save files
// back with it (to check that files written by the C++ writer load in .NET).
//
//   mono SaveFixtures.exe fixtures OUTDIR   writes OUTDIR/<name>.gd and OUTDIR/<name>.json
//   mono SaveFixtures.exe dump FILE.gd      prints the record as JSON (the padvinder-save shape)
//   mono SaveFixtures.exe bench FILE.gd N   times N writes and reads of the record of FILE.gd
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SerializableColor
{
    public float R;
    public float G;
    public float B;

    public SerializableColor(float r, float g, float b)
    {
        R = r;
        G = g;
        B = b;
    }
}

[Serializable]
public class CollectibleSerializable
{
    public string Name;
    public int ID;
    public bool Owned;

    public CollectibleSerializable()
    {
        Name = "Default";
        ID = 1;
        Owned = true;
    }

    public CollectibleSerializable(string name, int id, bool owned)
    {
        Name = name;
        ID = id;
        Owned = owned;
    }
}

[Serializable]
public class PlayerDataSerializable
{
    public enum WorldsName { Orion, Kalambi, Tisti }

    public enum PlayerRank
    {
        Kadet, AspirantLuitenant, Luitenant, LuitenantCommandant, CombatriderKapitein,
        GhostWingKapitein, KapiteinVanDeOrde, OrionCommander, ViceAdmiraal, OrionVlootAdmiraal
    }

    public enum PlayerSex { Male, Female, AttackHelicopter, FoxKin }

    public string Name;
    public PlayerRank Rank;
    public PlayerSex Sex;
    public int Score;
    public SerializableColor HairColor;
    public int HairColorID;
    public SerializableColor SkinColor;
    public int SkinColorID;
    public SerializableColor HairGirlColor;
    public int HairGirlColorID;
    public SerializableColor SkinGirlColor;
    public int SkinGirlColorID;
    public bool FirstStart = true;
    public bool DoneAllLevels;
    public bool InvertXControls;
    public bool InvertYControls;
    public bool ARMode;
    public int OrionUnlockedLevels;
    public int KalambiUnlockedLevels;
    public int TistiUnlockedLevels;
    public int CurrentLevel;
    public bool NewOrionLevelUnlock;
    public bool NewKalambiLevelUnlock;
    public bool NewTistiLevelUnlock;
    public float CameraSensitivity = 150f;
    public float Volume = 1f;
    public List<CollectibleSerializable> Collectibles = new List<CollectibleSerializable>();
    public Dictionary<WorldsName, int> WorldDico = new Dictionary<WorldsName, int>();
    public Dictionary<string, int> ScoreDico = new Dictionary<string, int>();
}

public static class SaveFixtures
{
    // What the game's start-up makes when there is no save.
    static PlayerDataSerializable NewSave()
    {
        var data = new PlayerDataSerializable();
        data.Score = 0;
        data.Rank = PlayerDataSerializable.PlayerRank.Kadet;
        data.Collectibles = new List<CollectibleSerializable>();
        data.OrionUnlockedLevels = 1;
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Orion, 1);
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Kalambi, 0);
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Tisti, 0);
        data.CameraSensitivity = 150f;
        return data;
    }

    static readonly string[] Worlds = { "01_Orion_0", "02_Kalambi_0", "03_Tisti_0" };

    // A player far into the game: every member set, 18 level scores, 20 collectibles.
    static PlayerDataSerializable Full()
    {
        var data = NewSave();
        data.Name = "Zoë van der Berg-Ŝtraße 🚀";
        data.Rank = PlayerDataSerializable.PlayerRank.OrionCommander;
        data.Sex = PlayerDataSerializable.PlayerSex.Female;
        data.Score = 123456;
        data.HairColor = new SerializableColor(0.1f, 0.25f, 1f);
        data.HairColorID = 3;
        data.SkinColor = new SerializableColor(0.987654321f, 0.5f, 0.333333343f);
        data.SkinColorID = 7;
        data.HairGirlColor = new SerializableColor(0f, -0f, 1e-7f);
        data.HairGirlColorID = 11;
        data.SkinGirlColor = new SerializableColor(0.75f, 0.6f, 0.45f);
        data.SkinGirlColorID = -2;
        data.FirstStart = false;
        data.DoneAllLevels = true;
        data.InvertXControls = true;
        data.InvertYControls = false;
        data.ARMode = true;
        data.OrionUnlockedLevels = 6;
        data.KalambiUnlockedLevels = 6;
        data.TistiUnlockedLevels = 4;
        data.CurrentLevel = 2147483647;
        data.NewOrionLevelUnlock = false;
        data.NewKalambiLevelUnlock = true;
        data.NewTistiLevelUnlock = true;
        data.CameraSensitivity = 87.5f;
        data.Volume = 0.3f;
        string[] names = { "Totem", "Artefact", "Kristal", "Schelp", "Ster" };
        for (int i = 0; i < 20; i++)
        {
            // The same few name strings over and over, as a scene's trophies share them.
            data.Collectibles.Add(new CollectibleSerializable(names[i % names.Length], 100 + i * 7, i % 3 != 1));
        }
        data.WorldDico = new Dictionary<PlayerDataSerializable.WorldsName, int>();
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Orion, 6);
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Kalambi, 6);
        data.WorldDico.Add(PlayerDataSerializable.WorldsName.Tisti, 4);
        for (int w = 0; w < 3; w++)
        {
            for (int level = 1; level <= 6; level++)
            {
                data.ScoreDico.Add(Worlds[w] + level, 1000 * (w + 1) + 37 * level);
            }
        }
        return data;
    }

    // Everything that can be absent is absent: null name, colours and collectible name, and
    // dictionaries that never held an entry (written without their pairs).
    static PlayerDataSerializable Nulls()
    {
        var data = new PlayerDataSerializable();
        // Room for 300: the unused entries are one long run of nulls.
        data.Collectibles = new List<CollectibleSerializable>(300);
        data.Collectibles.Add(new CollectibleSerializable(null, 5, false));
        data.Collectibles.Add(new CollectibleSerializable());
        data.Rank = PlayerDataSerializable.PlayerRank.OrionVlootAdmiraal;
        data.Sex = PlayerDataSerializable.PlayerSex.FoxKin;
        data.Score = -1;
        data.CameraSensitivity = float.NaN;
        data.Volume = float.NegativeInfinity;
        return data;
    }

    // Dictionaries that held entries and lost them, a list that grew and shrank, and one colour
    // object and one string shared by several members.
    static PlayerDataSerializable Shared()
    {
        var data = NewSave();
        string name = "Pieter";
        data.Name = name;
        var color = new SerializableColor(0.2f, 0.4f, 0.6f);
        data.HairColor = color;
        data.SkinGirlColor = color;
        for (int i = 0; i < 9; i++) data.Collectibles.Add(new CollectibleSerializable(name, i, true));
        data.Collectibles.RemoveRange(3, 5);
        data.ScoreDico.Add("01_Orion_01", 10);
        data.ScoreDico.Add(name, 20);
        data.ScoreDico.Remove("01_Orion_01");
        data.ScoreDico.Remove(name);
        data.WorldDico.Remove(PlayerDataSerializable.WorldsName.Kalambi);
        data.WorldDico[PlayerDataSerializable.WorldsName.Kalambi] = 2;
        return data;
    }

    // Far more than a game holds: 300 collectibles, 500 level scores under long and non-Latin
    // names, so that lists and dictionaries grow through many sizes.
    static PlayerDataSerializable Many()
    {
        var data = NewSave();
        data.Name = "Λευκή Νύχτα · 白夜 · Белая ночь";
        string[] names = { "Ŝtelo", "星", "Kristal" };
        for (int i = 0; i < 300; i++) data.Collectibles.Add(new CollectibleSerializable(names[i % 3], i * 13 - 1000, i % 2 == 0));
        for (int i = 0; i < 500; i++)
        {
            data.ScoreDico.Add("level-" + i + "-" + new string('é', i % 7) + "-レベル", i * 1000 - 250000);
        }
        return data;
    }

    static void Write(string dir, string name, object graph)
    {
        using (var file = File.Create(Path.Combine(dir, name + ".gd")))
        {
            new BinaryFormatter().Serialize(file, graph);
        }
        var data = graph as PlayerDataSerializable;
        if (data != null) File.WriteAllText(Path.Combine(dir, name + ".json"), Dump(data));
    }

    static string Text(string s)
    {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"' || c == '\\') b.Append('\\').Append(c);
            else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c);
            else b.Append(c);
        }
        return b.Append('"').ToString();
    }

    // Nine significant digits always read back to the same float.
    static string Number(float f)
    {
        if (float.IsNaN(f)) return "\"NaN\"";
        if (float.IsPositiveInfinity(f)) return "\"Infinity\"";
        if (float.IsNegativeInfinity(f)) return "\"-Infinity\"";
        if (f == 0 && BitConverter.GetBytes(f)[3] == 0x80) return "-0.0";
        return f.ToString("G9", CultureInfo.InvariantCulture);
    }

    static string Color(SerializableColor c)
    {
        if (c == null) return "null";
        return "{\"R\": " + Number(c.R) + ", \"G\": " + Number(c.G) + ", \"B\": " + Number(c.B) + "}";
    }

    static string Bool(bool b) { return b ? "true" : "false"; }

    static string Dump(PlayerDataSerializable d)
    {
        var o = new StringBuilder();
        o.Append("{\n");
        o.Append("  \"Name\": ").Append(Text(d.Name)).Append(",\n");
        o.Append("  \"Rank\": \"").Append(d.Rank).Append("\",\n");
        o.Append("  \"Sex\": \"").Append(d.Sex).Append("\",\n");
        o.Append("  \"Score\": ").Append(d.Score).Append(",\n");
        o.Append("  \"HairColor\": ").Append(Color(d.HairColor)).Append(",\n");
        o.Append("  \"HairColorID\": ").Append(d.HairColorID).Append(",\n");
        o.Append("  \"SkinColor\": ").Append(Color(d.SkinColor)).Append(",\n");
        o.Append("  \"SkinColorID\": ").Append(d.SkinColorID).Append(",\n");
        o.Append("  \"HairGirlColor\": ").Append(Color(d.HairGirlColor)).Append(",\n");
        o.Append("  \"HairGirlColorID\": ").Append(d.HairGirlColorID).Append(",\n");
        o.Append("  \"SkinGirlColor\": ").Append(Color(d.SkinGirlColor)).Append(",\n");
        o.Append("  \"SkinGirlColorID\": ").Append(d.SkinGirlColorID).Append(",\n");
        o.Append("  \"FirstStart\": ").Append(Bool(d.FirstStart)).Append(",\n");
        o.Append("  \"DoneAllLevels\": ").Append(Bool(d.DoneAllLevels)).Append(",\n");
        o.Append("  \"InvertXControls\": ").Append(Bool(d.InvertXControls)).Append(",\n");
        o.Append("  \"InvertYControls\": ").Append(Bool(d.InvertYControls)).Append(",\n");
        o.Append("  \"ARMode\": ").Append(Bool(d.ARMode)).Append(",\n");
        o.Append("  \"OrionUnlockedLevels\": ").Append(d.OrionUnlockedLevels).Append(",\n");
        o.Append("  \"KalambiUnlockedLevels\": ").Append(d.KalambiUnlockedLevels).Append(",\n");
        o.Append("  \"TistiUnlockedLevels\": ").Append(d.TistiUnlockedLevels).Append(",\n");
        o.Append("  \"CurrentLevel\": ").Append(d.CurrentLevel).Append(",\n");
        o.Append("  \"NewOrionLevelUnlock\": ").Append(Bool(d.NewOrionLevelUnlock)).Append(",\n");
        o.Append("  \"NewKalambiLevelUnlock\": ").Append(Bool(d.NewKalambiLevelUnlock)).Append(",\n");
        o.Append("  \"NewTistiLevelUnlock\": ").Append(Bool(d.NewTistiLevelUnlock)).Append(",\n");
        o.Append("  \"CameraSensitivity\": ").Append(Number(d.CameraSensitivity)).Append(",\n");
        o.Append("  \"Volume\": ").Append(Number(d.Volume)).Append(",\n");
        o.Append("  \"Collectibles\": [");
        for (int i = 0; i < d.Collectibles.Count; i++)
        {
            var c = d.Collectibles[i];
            o.Append(i == 0 ? "\n" : ",\n");
            o.Append("    {\"Name\": ").Append(Text(c.Name)).Append(", \"ID\": ").Append(c.ID)
             .Append(", \"Owned\": ").Append(Bool(c.Owned)).Append("}");
        }
        o.Append(d.Collectibles.Count == 0 ? "],\n" : "\n  ],\n");
        o.Append("  \"WorldDico\": {");
        bool first = true;
        foreach (var pair in d.WorldDico)
        {
            o.Append(first ? "\n" : ",\n").Append("    \"").Append(pair.Key).Append("\": ").Append(pair.Value);
            first = false;
        }
        o.Append(first ? "},\n" : "\n  },\n");
        o.Append("  \"ScoreDico\": {");
        first = true;
        foreach (var pair in d.ScoreDico)
        {
            o.Append(first ? "\n" : ",\n").Append("    ").Append(Text(pair.Key)).Append(": ").Append(pair.Value);
            first = false;
        }
        o.Append(first ? "}\n" : "\n  }\n");
        o.Append("}\n");
        return o.ToString();
    }

    static void RoundTrip(BinaryFormatter formatter, MemoryStream stream, object graph)
    {
        stream.SetLength(0);
        formatter.Serialize(stream, graph);
        stream.Position = 0;
        formatter.Deserialize(stream);
    }

    public static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "fixtures")
        {
            Directory.CreateDirectory(args[1]);
            Write(args[1], "new_save", NewSave());
            Write(args[1], "full", Full());
            Write(args[1], "nulls", Nulls());
            Write(args[1], "shared", Shared());
            Write(args[1], "many", Many());
            Write(args[1], "other_type", new List<int> { 1, 2, 3 });
            Write(args[1], "color_root", new SerializableColor(1f, 0.5f, 0f));
            return 0;
        }
        if (args.Length == 2 && args[0] == "dump")
        {
            object graph;
            using (var file = File.OpenRead(args[1]))
            {
                graph = new BinaryFormatter().Deserialize(file);
            }
            var data = graph as PlayerDataSerializable;
            if (data == null)
            {
                Console.Error.WriteLine("not a PlayerDataSerializable: " + graph);
                return 2;
            }
            Console.Write(Dump(data));
            return 0;
        }
        if (args.Length == 3 && args[0] == "bench")
        {
            // The record of FILE.gd written and read back ROUNDS times through memory.
            object graph;
            using (var file = File.OpenRead(args[1]))
            {
                graph = new BinaryFormatter().Deserialize(file);
            }
            int rounds = int.Parse(args[2], CultureInfo.InvariantCulture);
            var formatter = new BinaryFormatter();
            var stream = new MemoryStream();
            for (int warm = 0; warm < rounds / 10 + 1; warm++) RoundTrip(formatter, stream, graph);
            var clock = System.Diagnostics.Stopwatch.StartNew();
            for (int i = 0; i < rounds; i++) RoundTrip(formatter, stream, graph);
            double us = clock.Elapsed.TotalMilliseconds * 1000.0 / rounds;
            Console.WriteLine("encode + decode: " + us.ToString("F1", CultureInfo.InvariantCulture) + " us (" +
                              stream.Length + " bytes)");
            return 0;
        }
        Console.Error.WriteLine("usage: SaveFixtures.exe fixtures OUTDIR | dump FILE.gd | bench FILE.gd ROUNDS");
        return 1;
    }
}
