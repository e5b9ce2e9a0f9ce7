<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConfigProblemsNotice</name>
    <message numerus="yes">
        <source>%n setting(s) of %1 cannot be used as written. The search goes on without them, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</source>
        <translation>
            <numerusform>%n setting of %1 cannot be used as written. The search goes on without it, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</numerusform>
            <numerusform>%n settings of %1 cannot be used as written. The search goes on without them, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message numerus="yes">
        <source>... and %n more problem(s), not listed.</source>
        <translation>
            <numerusform>... and %n more problem, not listed.</numerusform>
            <numerusform>... and %n more problems, not listed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message numerus="yes">
        <source>%n document(s) in %1; options: %2</source>
        <translation>
            <numerusform>%n document in %1; options: %2</numerusform>
            <numerusform>%n documents in %1; options: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n file could not be read</numerusform>
            <numerusform>%n files could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message numerus="yes">
        <source>%n file(s) searched, %1 found</source>
        <translation>
            <numerusform>%n file searched, %1 found</numerusform>
            <numerusform>%n files searched, %1 found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation>
            <numerusform>%1 in %n file</numerusform>
            <numerusform>%1 in %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in %1</source>
        <translation>
            <numerusform>%n problem in %1</numerusform>
            <numerusform>%n problems in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Indexing: %1 of %n document(s) read</source>
        <translation>
            <numerusform>Indexing: %1 of %n document read</numerusform>
            <numerusform>Indexing: %1 of %n documents read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n from the index)</source>
        <translation>
            <numerusform>%1 (%n from the index)</numerusform>
            <numerusform>%1 (%n from the index)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</source>
        <translation>
            <numerusform>%n document indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</numerusform>
            <numerusform>%n documents indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n file(s) could not be read)</source>
        <translation>
            <numerusform>%1 (%n file could not be read)</numerusform>
            <numerusform>%1 (%n files could not be read)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchRun</name>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n file could not be read</numerusform>
            <numerusform>%n files could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>found %n</source>
        <translation>
            <numerusform>found %n</numerusform>
            <numerusform>found %n</numerusform>
        </translation>
    </message>
</context>
</TS>
