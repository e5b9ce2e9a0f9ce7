<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>one folder only, not also %1</source>
        <translation>nur ein Ordner erlaubt, nicht zusätzlich %1</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>kein Ordner: %1</translation>
    </message>
    <message>
        <source>Usage: volscout [FOLDER]
Searches the HTML documents of the collection in FOLDER for a word or phrase
and opens a page of the documents found in the browser. Without FOLDER it
searches the working directory; started in the home folder, it asks which
folder to search. The collection&apos;s VOLSCOUT.CFG sets its title and scopes.

  -h, --help     print this help and exit
  -V, --version  print the version and exit
</source>
        <translation>Aufruf: volscout [FOLDER]
Durchsucht die HTML-Dokumente der Sammlung in FOLDER nach einem Wort oder einer
Wortgruppe und öffnet im Browser eine Seite mit den gefundenen Dokumenten. Ohne
FOLDER wird das Arbeitsverzeichnis durchsucht; beim Start im Home-Ordner fragt
das Programm, welcher Ordner durchsucht werden soll. Die Datei VOLSCOUT.CFG der
Sammlung legt deren Titel und Bereiche fest.

  -h, --help     diese Hilfe ausgeben und beenden
  -V, --version  die Version ausgeben und beenden
</translation>
    </message>
</context>
<context>
    <name>ConfigEditor</name>
    <message>
        <source>Edit VOLSCOUT Configuration</source>
        <translation>VOLSCOUT-Konfiguration bearbeiten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save and &amp;Restart</source>
        <translation>Speichern und &amp;neu starten</translation>
    </message>
    <message>
        <source>E&amp;xit (cancel)</source>
        <translation>&amp;Beenden (abbrechen)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Farben</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Picks the background or text colour of the results page.</source>
        <translation>Wählt die Hintergrund- oder Textfarbe der Ergebnisseite.</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Saves the configuration and closes the editor.</source>
        <translation>Speichert die Konfiguration und schließt den Editor.</translation>
    </message>
    <message>
        <source>Save and restart</source>
        <translation>Speichern und neu starten</translation>
    </message>
    <message>
        <source>Saves the configuration and starts the program again with it.</source>
        <translation>Speichert die Konfiguration und startet das Programm damit neu.</translation>
    </message>
    <message>
        <source>Closes the editor without saving; asks first after edits.</source>
        <translation>Schließt den Editor ohne Speichern; fragt nach Änderungen vorher nach.</translation>
    </message>
    <message>
        <source>Opens the editor&apos;s help file.</source>
        <translation>Öffnet die Hilfedatei des Editors.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>The lines of VOLSCOUT.CFG, one KEY=value setting each.</source>
        <translation>Die Zeilen von VOLSCOUT.CFG, jede mit einer Einstellung KEY=value.</translation>
    </message>
    <message>
        <source>Page colour</source>
        <translation>Seitenfarbe</translation>
    </message>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>Der Text übersteigt die Kapazität des Textfelds</translation>
    </message>
    <message>
        <source>No existing VOLSCOUT.CFG file was found.</source>
        <translation>Es wurde keine vorhandene Datei VOLSCOUT.CFG gefunden.</translation>
    </message>
    <message>
        <source>Abandon edited configuration?</source>
        <translation>Geänderte Konfiguration verwerfen?</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>What the program cannot use in the configuration; Enter goes to the line.</source>
        <translation>Was das Programm in der Konfiguration nicht verwenden kann; Eingabe springt zur Zeile.</translation>
    </message>
</context>
<context>
    <name>ConfigProblems</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>ConfigProblemsNotice</name>
    <message>
        <source>Configuration problems</source>
        <translation>Probleme der Konfiguration</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) of %1 cannot be used as written. The search goes on without them, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</source>
        <translation>
            <numerusform>%n Einstellung von %1 kann so, wie sie geschrieben ist, nicht verwendet werden. Die Suche läuft ohne sie, wie hier aufgeführt; der Herausgeber kann die Datei mit dem Konfigurationseditor (Strg+F7) berichtigen oder mit „volscout-find --check-config“ prüfen.</numerusform>
            <numerusform>%n Einstellungen von %1 können so, wie sie geschrieben sind, nicht verwendet werden. Die Suche läuft ohne sie, wie hier aufgeführt; der Herausgeber kann die Datei mit dem Konfigurationseditor (Strg+F7) berichtigen oder mit „volscout-find --check-config“ prüfen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>The file is saved as UTF-16, which volscout cannot read: none of its settings are used. Save it as UTF-8 or Windows-1252.</source>
        <translation>Die Datei ist als UTF-16 gespeichert, das volscout nicht lesen kann: Keine ihrer Einstellungen wird verwendet. Speichern Sie sie als UTF-8 oder Windows-1252.</translation>
    </message>
    <message>
        <source>Binary content (the byte %1) where text belongs: the line is ignored.</source>
        <translation>Binärer Inhalt (das Byte %1), wo Text stehen sollte: Die Zeile wird übergangen.</translation>
    </message>
    <message>
        <source>%1 lines hold binary content and are ignored: is this file a configuration at all?</source>
        <translation>%1 Zeilen enthalten binären Inhalt und werden übergangen: Ist diese Datei überhaupt eine Konfiguration?</translation>
    </message>
    <message>
        <source>%1 is set again on line %2, and that later value is used.</source>
        <translation>%1 wird in Zeile %2 erneut gesetzt, und dieser spätere Wert gilt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no KEY=value line (it has no &quot;=&quot;): it is ignored.</source>
        <translation>„%1“ ist keine Zeile SCHLÜSSEL=Wert (es fehlt das „=“): Sie wird übergangen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no key before &quot;=&quot;: it is ignored.</source>
        <translation>„%1“ hat keinen Schlüssel vor dem „=“: Die Zeile wird übergangen.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has blanks around it, which count: write %2=value. The line is ignored.</source>
        <translation>Der Schlüssel „%1“ hat Leerraum um sich, der mitzählt: Schreiben Sie %2=Wert. Die Zeile wird übergangen.</translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot;: the line is ignored. The keys are %2.</source>
        <translation>Unbekannter Schlüssel „%1“: Die Zeile wird übergangen. Die Schlüssel sind %2.</translation>
    </message>
    <message>
        <source>%1 has no value: the line is ignored.</source>
        <translation>%1 hat keinen Wert: Die Zeile wird übergangen.</translation>
    </message>
    <message>
        <source>%1 takes Y or N, not &quot;%2&quot;: it is taken as N.</source>
        <translation>%1 nimmt Y oder N, nicht „%2“: Es gilt als N.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a colour of six hexadecimal digits (RRGGBB, such as 1e2a38): %3 is used.</source>
        <translation>%1 „%2“ ist keine Farbe aus sechs Hexadezimalziffern (RRGGBB, etwa 1e2a38): %3 wird verwendet.</translation>
    </message>
    <message>
        <source>%1: the folder &quot;%2&quot; is not in the collection, so a search of it finds nothing.</source>
        <translation>%1: Der Ordner „%2“ ist nicht in der Sammlung, eine Suche darin findet also nichts.</translation>
    </message>
    <message>
        <source>EXT &quot;%1&quot; is longer than 10 characters: &quot;%2&quot; is used.</source>
        <translation>EXT „%1“ ist länger als 10 Zeichen: „%2“ wird verwendet.</translation>
    </message>
    <message>
        <source>PAGE takes CLASSIC, not &quot;%1&quot;: the current results page is written.</source>
        <translation>PAGE nimmt CLASSIC, nicht „%1“: Die aktuelle Ergebnisseite wird geschrieben.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no &quot;&gt;&quot; between the caption and the folder: it adds no item to the Scope menu.</source>
        <translation>SCOPE „%1“ hat kein „&gt;“ zwischen Beschriftung und Ordner: Es fügt dem Bereich-Menü keinen Eintrag hinzu.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no caption before &quot;&gt;&quot;: its item in the Scope menu is blank.</source>
        <translation>SCOPE „%1“ hat keine Beschriftung vor dem „&gt;“: Sein Eintrag im Bereich-Menü ist leer.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more problem(s), not listed.</source>
        <translation>
            <numerusform>... und %n weiteres Problem, nicht aufgeführt.</numerusform>
            <numerusform>... und %n weitere Probleme, nicht aufgeführt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Index</name>
    <message>
        <source>%s is not an index of volscout</source>
        <translation>%s ist kein Index von volscout</translation>
    </message>
    <message>
        <source>%s was made by another version of volscout</source>
        <translation>%s wurde von einer anderen Version von volscout erstellt</translation>
    </message>
    <message>
        <source>%s is cut short</source>
        <translation>%s ist unvollständig</translation>
    </message>
    <message>
        <source>%s is damaged</source>
        <translation>%s ist beschädigt</translation>
    </message>
    <message>
        <source>%s is the index of another collection</source>
        <translation>%s ist der Index einer anderen Sammlung</translation>
    </message>
    <message>
        <source>%s is damaged: the documents of a trigram cannot be read</source>
        <translation>%s ist beschädigt: die Dokumente eines Trigramms können nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>IndexBuildWorker</name>
    <message>
        <source>The index could not be built.</source>
        <translation>Der Index konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>nicht genug Arbeitsspeicher zum Lesen</translation>
    </message>
    <message>
        <source>Cannot read the encoding %s</source>
        <translation>Die Kodierung %s kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot open the frame page &quot;%s&quot;</source>
        <translation>Die Rahmenseite „%s“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>only a file inside the collection can be opened</source>
        <translation>nur Dateien innerhalb der Sammlung können geöffnet werden</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>the collection cannot be found</source>
        <translation>die Sammlung wurde nicht gefunden</translation>
    </message>
    <message>
        <source>it lies outside the collection</source>
        <translation>liegt außerhalb der Sammlung</translation>
    </message>
    <message>
        <source>Cannot open the word boundaries</source>
        <translation>Die Wortgrenzenerkennung kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot open the collator: %s</source>
        <translation>Die Sortierregeln (Collator) können nicht geöffnet werden: %s</translation>
    </message>
    <message>
        <source>the file ended early</source>
        <translation>die Datei endet vorzeitig</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Lesefehler im Datenstrom</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Datei %s kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot read the current directory</source>
        <translation>Das aktuelle Verzeichnis kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Datei %s kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>The file gives more bytes than its size</source>
        <translation>Die Datei liefert mehr Bytes, als ihre Größe angibt</translation>
    </message>
    <message>
        <source>A file of the system, not a document</source>
        <translation>Eine Datei des Systems, kein Dokument</translation>
    </message>
    <message>
        <source>Cannot write file %s</source>
        <translation>Datei %s kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>RecentCollections</name>
    <message>
        <source>Open Collection</source>
        <translation>Sammlung öffnen</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Search halted with Halt or ESC.</source>
        <translation>Suche mit „Anhalten“ oder ESC angehalten.</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Schnellsuche</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Nur ganze Wörter</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Alle Wörter</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Search Results: “%1” (%2)</source>
        <translation>Suchergebnisse: „%1“ (%2)</translation>
    </message>
    <message>
        <source>Search Results: “%1”</source>
        <translation>Suchergebnisse: „%1“</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) in %1; options: %2</source>
        <translation>
            <numerusform>%n Dokument in %1; Optionen: %2</numerusform>
            <numerusform>%n Dokumente in %1; Optionen: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Filter the list:</source>
        <translation>Liste filtern:</translation>
    </message>
    <message>
        <source>%1 shown</source>
        <translation>Angezeigt: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n Datei konnte nicht gelesen werden</numerusform>
            <numerusform>%n Dateien konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Bereich: %1</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Reihenfolge:</translation>
    </message>
    <message>
        <source>Relevance</source>
        <translation>Relevanz</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Akzente beachten</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Collection…</source>
        <translation>&amp;Sammlung öffnen…</translation>
    </message>
    <message>
        <source>&amp;Recent Collections</source>
        <translation>&amp;Zuletzt geöffnete Sammlungen</translation>
    </message>
    <message>
        <source>&amp;Last Search</source>
        <translation>&amp;Letzte Suche</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Scope</source>
        <translation>&amp;Bereich</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Match Case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Keep on Top</source>
        <translation>&amp;Immer im Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Quick Search</source>
        <translation>&amp;Schnellsuche</translation>
    </message>
    <message>
        <source>&amp;Whole Words</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>&amp;All Words</source>
        <translation>&amp;Alle Wörter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Edit Configuration</source>
        <translation>Konfiguration bearbeiten</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>The word or phrase to find; Enter searches. During a search it shows the file being searched.</source>
        <translation>Das gesuchte Wort oder die gesuchte Wortgruppe; die Eingabetaste startet die Suche. Während einer Suche steht hier die gerade durchsuchte Datei.</translation>
    </message>
    <message>
        <source>Searches the collection for the text; during a search it halts it.</source>
        <translation>Durchsucht die Sammlung nach dem Text; während einer Suche hält er sie an.</translation>
    </message>
    <message>
        <source>Search status</source>
        <translation>Suchstatus</translation>
    </message>
    <message>
        <source>How far the search is, then what it found, and the options that are on.</source>
        <translation>Der Fortschritt der Suche, danach ihr Ergebnis und die eingeschalteten Optionen.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Recent collections</source>
        <translation>Zuletzt geöffnete Sammlungen</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>The sections of the collection to search.</source>
        <translation>Die zu durchsuchenden Teile der Sammlung.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>A match may not be part of a longer word</source>
        <translation>Ein Treffer darf nicht Teil eines längeren Wortes sein</translation>
    </message>
    <message>
        <source>Finds documents holding every word of the search text, in any order</source>
        <translation>Findet Dokumente, die jedes Wort des Suchtexts enthalten, in beliebiger Reihenfolge</translation>
    </message>
    <message>
        <source>Searches %1</source>
        <translation>Durchsucht %1</translation>
    </message>
    <message>
        <source>Cannot open folder %1</source>
        <translation>Ordner %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Halt search now?</source>
        <translation>Suche jetzt anhalten?</translation>
    </message>
    <message>
        <source>There is no help file (%1) in %2.</source>
        <translation>In %2 gibt es keine Hilfedatei (%1).</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) searched, %1 found</source>
        <translation>
            <numerusform>%n Datei durchsucht, %1 gefunden</numerusform>
            <numerusform>%n Dateien durchsucht, %1 gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 unreadable</source>
        <translation>%1, %2 nicht lesbar</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Schnellsuche</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Nur ganze Wörter</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Alle Wörter</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>halted, %1</source>
        <translation>angehalten, %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation>
            <numerusform>%1 in %n Datei</numerusform>
            <numerusform>%1 in %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>The last search, for “%1”, found nothing, so there is no results page for it.</source>
        <translation>Die letzte Suche nach „%1“ hat nichts gefunden, daher gibt es für sie keine Ergebnisseite.</translation>
    </message>
    <message>
        <source>Scope: none ticked</source>
        <translation>Bereich: keiner angehakt</translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Bereich: %1</translation>
    </message>
    <message>
        <source>Spaces alone are not searched: type a word or phrase</source>
        <translation>Nur Leerzeichen werden nicht gesucht: Geben Sie ein Wort oder eine Wendung ein</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in %1</source>
        <translation>
            <numerusform>%n Problem in %1</numerusform>
            <numerusform>%n Probleme in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Match A&amp;ccents</source>
        <translation>A&amp;kzente beachten</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Akzente beachten</translation>
    </message>
    <message>
        <source>&amp;Build Index</source>
        <translation>&amp;Index erstellen</translation>
    </message>
    <message>
        <source>Use &amp;Index</source>
        <translation>Index &amp;verwenden</translation>
    </message>
    <message>
        <source>Answers from the collection&apos;s index where it holds a document unchanged; the results are the same</source>
        <translation>Antwortet aus dem Index der Sammlung, wo er ein Dokument unverändert enthält; die Ergebnisse sind dieselben</translation>
    </message>
    <message>
        <source>Builds or updates the collection&apos;s index, so that searches need not read every document</source>
        <translation>Erstellt oder aktualisiert den Index der Sammlung, damit Suchen nicht jedes Dokument lesen müssen</translation>
    </message>
    <message>
        <source>Halt building the index now?</source>
        <translation>Erstellen des Index jetzt anhalten?</translation>
    </message>
    <message>
        <source>Writing the index</source>
        <translation>Index wird geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>Indexing: %1 of %n document(s) read</source>
        <translation>
            <numerusform>Indizieren: %1 von %n Dokument gelesen</numerusform>
            <numerusform>Indizieren: %1 von %n Dokumenten gelesen</numerusform>
        </translation>
    </message>
    <message>
        <source>Indexing: listing the collection</source>
        <translation>Indizieren: Sammlung wird aufgelistet</translation>
    </message>
    <message>
        <source>Index Off</source>
        <translation>Ohne Index</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n from the index)</source>
        <translation>
            <numerusform>%1 (%n aus dem Index)</numerusform>
            <numerusform>%1 (%n aus dem Index)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; not using the index: %2</source>
        <translation>%1; Index nicht verwendet: %2</translation>
    </message>
    <message>
        <source>The index could not be built</source>
        <translation>Der Index konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Index build halted; the index in place is as it was</source>
        <translation>Erstellen des Index angehalten; der vorhandene Index ist unverändert</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</source>
        <translation>
            <numerusform>%n Dokument indiziert (%1 gelesen, %2 behalten, %3 entfernt) in %4, %5 MB</numerusform>
            <numerusform>%n Dokumente indiziert (%1 gelesen, %2 behalten, %3 entfernt) in %4, %5 MB</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n file(s) could not be read)</source>
        <translation>
            <numerusform>%1 (%n Datei konnte nicht gelesen werden)</numerusform>
            <numerusform>%1 (%n Dateien konnten nicht gelesen werden)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; made anew: %2</source>
        <translation>%1; neu erstellt: %2</translation>
    </message>
</context>
<context>
    <name>SearchRun</name>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n Datei konnte nicht gelesen werden</numerusform>
            <numerusform>%n Dateien konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>found %n</source>
        <translation>
            <numerusform>%n gefunden</numerusform>
            <numerusform>%n gefunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchWorker</name>
    <message>
        <source>The search failed.</source>
        <translation>Die Suche ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &quot;volscout --help&quot;.</source>
        <translation>Weitere Informationen mit &quot;volscout --help&quot;.</translation>
    </message>
    <message>
        <source>cannot enter the folder %1</source>
        <translation>in den Ordner %1 kann nicht gewechselt werden</translation>
    </message>
</context>
<context>
    <name>volscout-find</name>
    <message>
        <source>cannot search &quot;%1&quot;: no such folder</source>
        <translation>&quot;%1&quot; kann nicht durchsucht werden: Ordner nicht vorhanden</translation>
    </message>
    <message>
        <source>--scope %1: the collection defines no scopes, only 0 (All)</source>
        <translation>--scope %1: die Sammlung definiert keine Bereiche, nur 0 (Alle)</translation>
    </message>
    <message>
        <source>--scope %1: the Scope menu has items 0 (All) to %2</source>
        <translation>--scope %1: das Bereich-Menü hat die Einträge 0 (Alle) bis %2</translation>
    </message>
    <message>
        <source>no Scope menu: VOLSCOUT.CFG defines no scopes, so the whole collection is searched</source>
        <translation>kein Bereich-Menü: VOLSCOUT.CFG definiert keine Bereiche, daher wird die ganze Sammlung durchsucht</translation>
    </message>
    <message>
        <source>recursive</source>
        <translation>rekursiv</translation>
    </message>
    <message>
        <source>not recursive</source>
        <translation>nicht rekursiv</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot write the results</source>
        <translation>die Ergebnisse können nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Search halted with Ctrl+C.</source>
        <translation>Suche mit Ctrl+C angehalten.</translation>
    </message>
    <message>
        <source>Try &quot;volscout-find --help&quot;.</source>
        <translation>Weitere Informationen mit &quot;volscout-find --help&quot;.</translation>
    </message>
    <message>
        <source>--scope takes an item number or &quot;none&quot;, not &quot;%1&quot;</source>
        <translation>--scope erwartet eine Eintragsnummer oder &quot;none&quot;, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>-C needs a folder</source>
        <translation>-C erwartet einen Ordner</translation>
    </message>
    <message>
        <source>--page needs a file name</source>
        <translation>--page erwartet einen Dateinamen</translation>
    </message>
    <message>
        <source>-j takes a number of threads from 1 to 1024, not &quot;%1&quot;</source>
        <translation>-j erwartet eine Anzahl Threads von 1 bis 1024, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 erwartet einen Wert</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>one search text only; put a phrase in quotes</source>
        <translation>nur ein Suchtext erlaubt; eine Wortgruppe in Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>no search text given</source>
        <translation>kein Suchtext angegeben</translation>
    </message>
    <message>
        <source>the search text is empty</source>
        <translation>der Suchtext ist leer</translation>
    </message>
    <message>
        <source>%1: no such file; every setting keeps its default</source>
        <translation>%1: keine solche Datei; jede Einstellung behält ihren Standardwert</translation>
    </message>
    <message>
        <source>%1: no problems found</source>
        <translation>%1: keine Probleme gefunden</translation>
    </message>
    <message>
        <source>the search text is only spaces: give a word or phrase</source>
        <translation>der Suchtext besteht nur aus Leerzeichen: Geben Sie ein Wort oder eine Wendung an</translation>
    </message>
    <message>
        <source>--sort takes &quot;relevance&quot;, &quot;title&quot; or &quot;path&quot;, not &quot;%1&quot;</source>
        <translation>--sort nimmt &quot;relevance&quot;, &quot;title&quot; oder &quot;path&quot;, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Index build halted with Ctrl+C; the index in place is as it was.</source>
        <translation>Aufbau des Index mit Strg+C angehalten; der vorhandene Index ist unverändert.</translation>
    </message>
    <message>
        <source>%1 documents indexed (%2 read, %3 kept, %4 dropped) in %5, %6 MB</source>
        <translation>%1 Dokumente indiziert (%2 gelesen, %3 behalten, %4 entfernt) in %5, %6 MB</translation>
    </message>
    <message>
        <source>--index needs a file name</source>
        <translation>--index braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>--build-index takes no search text</source>
        <translation>--build-index nimmt keinen Suchtext</translation>
    </message>
    <message>
        <source>%1; a new index is made</source>
        <translation>%1; ein neuer Index wird aufgebaut</translation>
    </message>
    <message>
        <source>indexing %1 of %2</source>
        <translation>indiziere %1 von %2</translation>
    </message>
    <message>
        <source>writing the index</source>
        <translation>schreibe den Index</translation>
    </message>
    <message>
        <source>using the index %1</source>
        <translation>der Index %1 wird verwendet</translation>
    </message>
    <message>
        <source>not using the index: %1</source>
        <translation>Index nicht verwendet: %1</translation>
    </message>
    <message>
        <source>Usage: volscout-find [options] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Searches a collection of HTML documents for TEXT, writes a results page that
lists the matching documents, most relevant first, each title a link to its
document, and opens that page in the browser. Spaces at
either end of TEXT are dropped; a TEXT of spaces alone is refused.

A document matches when TEXT appears in it as a reader sees it: each
document is read in its own encoding (UTF-8, UTF-16, Windows-1252 and the
others browsers know), only the text a browser shows counts (tags are
skipped, the boundary of a block such as a paragraph, a list item, a table
cell or a line break counts as a space, and scripts, style sheets, templates
and comments are left out), character references are read (&quot;café&quot; finds
&quot;caf&amp;eacute;&quot; and &quot;caf&amp;#233;&quot;; &quot;&amp;nbsp;&quot; is a space), any run of white space
counts as one space, and upper and lower case are alike (by Unicode case
folding) unless --match-case is given. Accents are ignored unless
--match-accents is given: &quot;cafe&quot;, &quot;CAFE&quot; and &quot;café&quot; each find &quot;café&quot;,
&quot;cafe&quot; and &quot;CAFÉ&quot;, also written with a combining accent, in any encoding or
as a reference; ligatures and compatibility forms fold too (&quot;æ&quot; is &quot;ae&quot;,
&quot;ß&quot; is &quot;ss&quot;). Letters of an alphabet of their own keep their marks (Cyrillic
&quot;й&quot;, Turkish &quot;ı&quot;, the marks of Devanagari and of Japanese kana). The quick
scan ignores accents as well, but reads no references.

Options:
  -C DIR          search the collection in DIR instead of the current
                  directory, with the configuration of DIR&apos;s VOLSCOUT.CFG
  --match-case    tell upper and lower case apart
  --match-accents tell accented letters apart (&quot;é&quot; from &quot;e&quot;); a precomposed
                  and a decomposed &quot;é&quot; still match each other
  --quick         quick search: compare TEXT with each file&apos;s text as it
                  stands, markup and line breaks included (faster, finds less)
  --whole-words   a match may not be part of a longer word
  --all-words     find documents holding every word of TEXT, anywhere and
                  in any order
  --scope N       tick item N of the Scope menu (0 is All); repeat it to tick
                  several. Without it only All is ticked; &quot;--scope none&quot;
                  leaves every item unticked, so nothing is searched. The
                  menu exists only when VOLSCOUT.CFG defines scopes; without
                  one the whole collection is searched.
  --list-scopes   print the Scope menu (index, tick, caption, folder,
                  whether subfolders are searched) and exit
  --check-config  print the problems of the collection&apos;s VOLSCOUT.CFG, one
                  &quot;FILE:LINE: message&quot; line each, and exit: 0 when there
                  are none, 1 when there are. A search prints them on
                  standard error before it starts, and goes on around them.
  --sort ORDER    list the documents by &quot;relevance&quot; (the default: titles
                  that are or start with TEXT first, then documents in the
                  reader&apos;s language, then by how often they match, rare
                  words of --all-words counting more), by &quot;title&quot; or by
                  &quot;path&quot;; the page can switch between them in place. The
                  classic page is always in title order.
  --page FILE     write the results page to FILE instead of
                  $XDG_DATA_HOME/volscout/$Search.html (by default
                  ~/.local/share/volscout/$Search.html)
  --classic-page  write the results page of old, byte for byte (titles as
                  they stand in the documents, no character set declared);
                  VOLSCOUT.CFG chooses it with PAGE=CLASSIC
  --no-open       do not open the page (or the configured frame page)
  --json          print one JSON object per document instead of a line:
                  title, path, relative_path, matches, match_offset, snippet
                  (with the match marked by &quot;match_start&quot; and &quot;match_length&quot;,
                  in characters), place (from 1, in the order printed) and
                  score (relevance, more is better); writes and opens no
                  page unless --page names one
  --null          end each printed line (or JSON object) with NUL instead of
                  a line feed; writes and opens no page unless --page names
                  one
  -j N, --jobs N  scan with N threads (default: one per core); the results
                  are the same whatever N
  --build-index   build the collection&apos;s index and exit (no TEXT): one file
                  that keeps each document&apos;s text as the full scan reads it
                  and what narrows a search to the documents that can hold
                  TEXT. Where an index of the collection is in place, only
                  the documents added or changed since (by their size and
                  time) are read, and those removed are dropped. The
                  documents are read on every core (-j N); a progress line
                  shows while standard error is a terminal, and a last line
                  says how many documents the index holds, how many were
                  read, kept and dropped, where it is and its size. Ctrl+C
                  halts the build and leaves the index in place as it was.
                  The index goes to the collection&apos;s own volscout.idx when
                  it ships one and the folder can be written, else to
                  $XDG_CACHE_HOME/volscout/indexes/ (by default
                  ~/.cache/volscout/indexes/)
  --index FILE    with --build-index: build the index at FILE instead; in a
                  search: answer from the index at FILE. Without it a
                  search uses the collection&apos;s index where there is one
                  (see --build-index; VOLSCOUT.CFG may name it with INDEX)
                  and says so on standard error. The index changes only
                  the time a search takes: a document added or changed
                  since it was built is read from the collection, and the
                  results are the same as without it. The quick scan
                  (--quick) always reads every file.
  --no-index      read every file, even where an index exists
  -h, --help      print this help and exit
  --version       print the version and exit

Output: one line per document found, in the order of the page: its title, a
tab, its path (relative to -C DIR when DIR is relative). The outcome (&quot;...: found 3&quot; or &quot;...: not found&quot;) goes to
standard error, and so does a progress line while standard error is a
terminal. Ctrl+C halts the search: the page then lists what was found so far
(a second Ctrl+C ends the program at once).

Exit status: 0 when documents were found, 1 when none was, 2 on an error
(its message on standard error; no page is written) or a usage error, 130
after Ctrl+C. With --check-config: 0 when VOLSCOUT.CFG has no problems (or
there is none), 1 when it has, 2 on an error. With --build-index: 0 when the
index is built, 2 when it cannot be (the index in place is left as it was),
130 after Ctrl+C.
</source>
        <translation>Aufruf: volscout-find [Optionen] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Durchsucht eine Sammlung von HTML-Dokumenten nach TEXT, schreibt
eine Ergebnisseite, die die passenden Dokumente auflistet, die relevantesten
zuerst, jeden Titel als Link zu seinem Dokument, und öffnet diese Seite im
Browser. Leerzeichen am Anfang und Ende von TEXT werden
entfernt; ein TEXT nur aus Leerzeichen wird abgelehnt.

Ein Dokument passt, wenn TEXT darin so vorkommt, wie ein Leser es sieht: Jedes
Dokument wird in seiner eigenen Kodierung gelesen (UTF-8, UTF-16, Windows-1252
und die anderen, die Browser kennen), nur der Text zählt, den ein Browser
zeigt (Tags werden übersprungen, die Grenze eines Blocks wie eines Absatzes,
eines Listenpunkts, einer Tabellenzelle oder eines Zeilenumbruchs zählt als
Leerzeichen, und Skripte, Stylesheets, Vorlagen und Kommentare bleiben außen
vor), Zeichenreferenzen werden aufgelöst (&quot;café&quot; findet &quot;caf&amp;eacute;&quot; und
&quot;caf&amp;#233;&quot;; &quot;&amp;nbsp;&quot; ist ein Leerzeichen), jede Folge von Leerraum zählt als ein Leerzeichen, und Groß- und
Kleinbuchstaben gelten als gleich (nach Unicode-Case-Folding), sofern nicht
--match-case angegeben ist. Akzente werden übergangen, sofern nicht
--match-accents angegeben ist: &quot;cafe&quot;, &quot;CAFE&quot; und &quot;café&quot; finden jeweils
&quot;café&quot;, &quot;cafe&quot; und &quot;CAFÉ&quot;, auch mit einem kombinierenden Akzent geschrieben,
in jeder Kodierung oder als Referenz; Ligaturen und Kompatibilitätsformen
werden ebenfalls zusammengelegt (&quot;æ&quot; ist &quot;ae&quot;, &quot;ß&quot; ist &quot;ss&quot;). Buchstaben eines
eigenen Alphabets behalten ihre Zeichen (kyrillisches &quot;й&quot;, türkisches &quot;ı&quot;,
die Zeichen des Devanagari und der japanischen Kana). Die Schnellsuche
übergeht Akzente ebenso, löst aber keine Referenzen auf.

Optionen:
  -C DIR          die Sammlung in DIR statt im aktuellen Verzeichnis
                  durchsuchen, mit der Konfiguration aus VOLSCOUT.CFG in DIR
  --match-case    Groß- und Kleinschreibung unterscheiden
  --match-accents Buchstaben mit Akzent unterscheiden (&quot;é&quot; von &quot;e&quot;); ein
                  zusammengesetztes und ein zerlegtes &quot;é&quot; passen weiterhin
                  zueinander
  --quick         Schnellsuche: TEXT mit dem Text jeder Datei so vergleichen,
                  wie er dasteht, samt Markup und Zeilenumbrüchen (schneller,
                  findet weniger)
  --whole-words   ein Treffer darf nicht Teil eines längeren Wortes sein
  --all-words     Dokumente finden, die jedes Wort von TEXT enthalten, an
                  beliebiger Stelle und in beliebiger Reihenfolge
  --scope N       Eintrag N des Bereich-Menüs ankreuzen (0 steht für Alle);
                  mehrfach angeben, um mehrere anzukreuzen. Ohne diese Option
                  ist nur Alle angekreuzt; &quot;--scope none&quot; lässt alle Einträge
                  unangekreuzt, sodass nichts durchsucht wird. Das Menü gibt
                  es nur, wenn VOLSCOUT.CFG Bereiche definiert; ohne Bereiche
                  wird die ganze Sammlung durchsucht.
  --list-scopes   das Bereich-Menü ausgeben (Index, Häkchen, Beschriftung,
                  Ordner, ob Unterordner durchsucht werden) und beenden
  --check-config  die Probleme der VOLSCOUT.CFG der Sammlung ausgeben, je eine
                  Zeile „DATEI:ZEILE: Meldung“, und beenden: 0, wenn es keine
                  gibt, 1, wenn es welche gibt. Eine Suche gibt sie vor dem
                  Start auf der Standardfehlerausgabe aus und läuft ohne sie.
  --sort ORDER    die Dokumente nach &quot;relevance&quot; (Relevanz, Standard: Titel,
                  die TEXT sind oder mit TEXT beginnen, zuerst, dann Dokumente
                  in der Sprache des Lesers, dann nach der Zahl der Treffer,
                  wobei seltene Wörter von --all-words mehr zählen), nach
                  &quot;title&quot; (Titel) oder nach &quot;path&quot; (Pfad) auflisten; die
                  Seite kann an Ort und Stelle zwischen ihnen wechseln. Die
                  klassische Seite ist immer nach Titeln geordnet.
  --page FILE     die Ergebnisseite nach FILE schreiben statt nach
                  $XDG_DATA_HOME/volscout/$Search.html (standardmäßig
                  ~/.local/share/volscout/$Search.html)
  --classic-page  die Ergebnisseite im alten Format schreiben, Byte für Byte
                  (Titel so, wie sie in den Dokumenten stehen, ohne
                  Zeichensatzangabe); VOLSCOUT.CFG wählt dieses Format mit
                  PAGE=CLASSIC
  --no-open       die Seite (oder die konfigurierte Rahmenseite) nicht öffnen
  --json          pro Dokument ein JSON-Objekt statt einer Zeile ausgeben:
                  title, path, relative_path, matches, match_offset, snippet
                  (darin ist der Treffer durch &quot;match_start&quot; und
                  &quot;match_length&quot; markiert, in Zeichen), place (ab 1, in der
                  ausgegebenen Reihenfolge) und score (Relevanz, mehr ist
                  besser); es wird keine Seite geschrieben oder geöffnet,
                  außer --page nennt eine
  --null          jede ausgegebene Zeile (oder jedes JSON-Objekt) mit NUL
                  statt mit einem Zeilenvorschub beenden; es wird keine Seite
                  geschrieben oder geöffnet, außer --page nennt eine
  -j N, --jobs N  mit N Threads durchsuchen (Standard: einer pro Kern); die
                  Ergebnisse sind bei jedem N dieselben
  --build-index   den Index der Sammlung aufbauen und beenden (ohne TEXT):
                  eine Datei, die den Text jedes Dokuments so hält, wie die
                  vollständige Suche ihn liest, und das, was eine Suche auf
                  die Dokumente eingrenzt, die TEXT enthalten können. Liegt
                  schon ein Index der Sammlung vor, werden nur die seitdem
                  hinzugefügten oder geänderten Dokumente (nach Größe und
                  Zeit) gelesen und die entfernten gestrichen. Die Dokumente
                  werden auf allen Kernen gelesen (-j N); eine
                  Fortschrittszeile erscheint, solange die Standardfehler-
                  ausgabe ein Terminal ist, und eine letzte Zeile nennt, wie
                  viele Dokumente der Index hält, wie viele gelesen, behalten
                  und entfernt wurden, wo er liegt und wie groß er ist.
                  Strg+C hält den Aufbau an und lässt den vorhandenen Index,
                  wie er war. Der Index kommt in die volscout.idx der
                  Sammlung, wenn sie eine mitbringt und der Ordner
                  beschreibbar ist, sonst nach
                  $XDG_CACHE_HOME/volscout/indexes/ (vorgegeben:
                  ~/.cache/volscout/indexes/)
  --index FILE    mit --build-index: den Index in FILE aufbauen; bei einer
                  Suche: aus dem Index FILE antworten. Ohne diese Option
                  nutzt eine Suche den Index der Sammlung, wo es einen gibt
                  (siehe --build-index; VOLSCOUT.CFG kann ihn mit INDEX
                  nennen), und meldet das auf der Standardfehlerausgabe.
                  Der Index ändert nur die Dauer einer Suche: ein seit
                  seinem Aufbau hinzugefügtes oder geändertes Dokument wird
                  aus der Sammlung gelesen, und die Ergebnisse sind dieselben
                  wie ohne ihn. Die Schnellsuche (--quick) liest immer jede
                  Datei.
  --no-index      jede Datei lesen, auch wo es einen Index gibt
  -h, --help      diese Hilfe ausgeben und beenden
  --version       die Version ausgeben und beenden

Ausgabe: eine Zeile pro gefundenem Dokument, in der Reihenfolge der Seite: sein
Titel, ein Tabulator, sein Pfad (relativ zu -C DIR, wenn DIR relativ ist). Das
Ergebnis (&quot;...: 3 gefunden&quot; oder &quot;...: nicht gefunden&quot;) geht auf die
Standardfehlerausgabe, ebenso eine Fortschrittszeile, solange die
Standardfehlerausgabe ein Terminal ist. Ctrl+C hält die Suche an: Die Seite
listet dann auf, was bis dahin gefunden wurde (ein zweites Ctrl+C beendet das
Programm sofort).

Exit-Status: 0, wenn Dokumente gefunden wurden, 1, wenn keines gefunden wurde,
2 bei einem Fehler (dessen Meldung auf der Standardfehlerausgabe; es wird keine
Seite geschrieben) oder einem Aufruffehler, 130 nach Ctrl+C.
Mit --check-config: 0, wenn VOLSCOUT.CFG keine Probleme hat (oder fehlt), 1,
wenn sie welche hat, 2 bei einem Fehler. Mit --build-index: 0, wenn der Index aufgebaut ist, 2, wenn er es nicht sein kann (der vorhandene Index bleibt, wie er war), 130 nach Strg+C.
</translation>
    </message>
    <message>
        <source>--index and --no-index exclude each other</source>
        <translation>--index und --no-index schließen einander aus</translation>
    </message>
</context>
</TS>
